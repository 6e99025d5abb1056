/*
 * Answers the camera's questions about a band by forwarding them to the joint plot data and the
 * viewport. Nothing is cached, so new points or a resized window show at the next call, and the
 * referenced objects must outlive this one.
 */
#include "scene/BandCameraInputs.h"

#include "scene/JointPlotData.h"
#include "scene/WindowViewportObject.h"

BandCameraInputs::BandCameraInputs(const JointPlotData& plotData, const WindowViewportObject& viewport,
                                   const double& heightShare)
    : plotData(plotData), viewport(viewport), heightShare(heightShare) {}

int BandCameraInputs::pointCount() const { return plotData.getNumDatapoints(); }

double BandCameraInputs::spacing() const { return plotData.getDelta(); }

std::pair<double, double> BandCameraInputs::extremesBetween(double left, double right) const {
    return plotData.getMinMaxInViewRange(left, right);
}

double BandCameraInputs::dataMinY() const { return plotData.getDataMinY(); }

double BandCameraInputs::dataMaxY() const { return plotData.getDataMaxY(); }

// heightShare is read through its reference here, at each call.
BandPixels BandCameraInputs::pixels() const {
    return {static_cast<double>(viewport.getWindowWidth()), static_cast<double>(viewport.getWindowHeight()),
            viewport.pixelRatio(), heightShare};
}
