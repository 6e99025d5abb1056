/*
 * Passes the camera's questions about its band on to the plot data, the y scale and the viewport,
 * keeping no copies, so each answer reflects their state at the call. Y extremes go through the
 * scale and arrive in axis units, not raw values.
 */
#include "scene/BandCameraInputs.h"

#include "scene/BandYScale.h"
#include "scene/JointPlotData.h"
#include "scene/WindowViewportObject.h"

BandCameraInputs::BandCameraInputs(const JointPlotData& plotData, const BandYScale& yScale,
                                   const WindowViewportObject& viewport, const double& heightShare)
    : plotData(plotData), yScale(yScale), viewport(viewport), heightShare(heightShare) {}

int BandCameraInputs::pointCount() const { return plotData.getNumDatapoints(); }

double BandCameraInputs::spacing() const { return plotData.getDelta(); }

std::pair<double, double> BandCameraInputs::extremesBetween(double left, double right) const {
    return yScale.extremesBetween(left, right);
}

// dataExtremes() returns (maximum, minimum), so the minimum is the second value; both functions
// compute the whole pair again.
double BandCameraInputs::dataMinY() const { return yScale.dataExtremes().second; }

double BandCameraInputs::dataMaxY() const { return yScale.dataExtremes().first; }

const YScaleRule& BandCameraInputs::yRule() const { return yScale.rule(); }

BandPixels BandCameraInputs::pixels() const {
    return {static_cast<double>(viewport.getWindowWidth()), static_cast<double>(viewport.getWindowHeight()),
            viewport.pixelRatio(), heightShare};
}
