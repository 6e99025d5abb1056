#pragma once

#include <utility>

#include "core/YScaleRule.h"

// The band's canvas in device pixels, as pans and the aspect ratio need it.
struct BandPixels {
    double windowWidth = 0.0;
    double windowHeight = 0.0;
    double pixelRatio = 1.0;
    // The band's share of the plotting height.
    double heightShare = 1.0;
};

// What a camera reads of its band. Asked at every step, never copied: plots
// are added, points appended and canvases resized between steps. A plain
// implementation lets the view arithmetic run without a canvas.
class CameraInputs {
public:
    virtual ~CameraInputs() = default;

    virtual int pointCount() const = 0;
    // x distance between neighbouring points: point i of N sits at i / N.
    virtual double spacing() const = 0;
    // {max, min} of the data shown between two x values, in the units of
    // the band's y scale, as are the extremes of all data.
    virtual std::pair<double, double> extremesBetween(double left, double right) const = 0;
    virtual double dataMinY() const = 0;
    virtual double dataMaxY() const = 0;
    // The band's y scale, whose rule fits y to the data.
    virtual const YScaleRule& yRule() const { return utils_yScaleRule(YScale::linear); }
    virtual BandPixels pixels() const = 0;
};
