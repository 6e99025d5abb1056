#pragma once

#include "scene/CameraInputs.h"
#include "scene/JointPlotData.h"

// A band's data on a canvas of the given size (800 x 600 at pixel ratio 1
// unless set), with no canvas behind it: a camera's rules alone.
class PlainBand : public CameraInputs {
public:
    int pointCount() const override { return plotData.getNumDatapoints(); }
    double spacing() const override { return plotData.getDelta(); }
    std::pair<double, double> extremesBetween(double left, double right) const override {
        return plotData.getMinMaxInViewRange(left, right);
    }
    double dataMinY() const override { return plotData.getDataMinY(); }
    double dataMaxY() const override { return plotData.getDataMaxY(); }
    BandPixels pixels() const override { return canvas; }

    JointPlotData plotData;
    BandPixels canvas{800.0, 600.0, 1.0, 1.0};
};
