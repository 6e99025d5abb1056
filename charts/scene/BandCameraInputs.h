#pragma once

#include "scene/CameraInputs.h"

class BandYScale;
class JointPlotData;
class WindowViewportObject;

// A band's data and its place in the canvas, read by the band's camera.
class BandCameraInputs : public CameraInputs {
public:
    BandCameraInputs(const JointPlotData& plotData, const BandYScale& yScale, const WindowViewportObject& viewport,
                     const double& heightShare);

    int pointCount() const override;
    double spacing() const override;
    std::pair<double, double> extremesBetween(double left, double right) const override;
    double dataMinY() const override;
    double dataMaxY() const override;
    BandPixels pixels() const override;
    const YScaleRule& yRule() const override;

private:
    const JointPlotData& plotData;
    const BandYScale& yScale;
    const WindowViewportObject& viewport;
    // The band's own height share: the grid changes it when subplots are re-placed.
    const double& heightShare;
};
