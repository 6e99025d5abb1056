#pragma once

#include "core/YAxisScale.h"

// What the plots and overlays of one band read of it to draw a frame: the
// part of data space shown, the size of the band on screen, and the data's
// spacing. A value taken at the start of the frame, so nothing below the band
// holds a reference to it.
struct BandView {
    // Data space shown; x is in data-spacing units (point i of N at i / N),
    // y in the units of the band's y scale (the value itself on a linear
    // axis, its log10 on a log axis, percent on a percent axis).
    double left = 0.0;
    double right = 1.0;
    double bottom = 0.0;
    double top = 1.0;
    // Device pixels across the band's plotting rectangle; 0 or less before
    // the canvas has a size.
    double plotWidthPixels = 0.0;
    // Width over height of that rectangle in device pixels.
    double aspectRatio = 1.0;
    // Distance between neighbouring data points, and their number.
    double xDelta = 0.0;
    int numDatapoints = 0;
    // The band's height as a share of the canvas's plotting height, and that
    // height as a share of the top-level window's: thick lines are measured
    // in the window's height, so they look alike in every band.
    double heightProportion = 1.0;
    double plottingShareOfWindowHeight = 1.0;
    // The y axis's mapping for this frame, from bottom to top, reading values
    // against the reference of the plot the view is given to.
    YAxisScale yScale;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
};
