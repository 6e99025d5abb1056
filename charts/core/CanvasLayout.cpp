/*
 * Turns a band's start and height, shares of the plotting height counted from the bottom, into
 * pixel rectangles. Device rectangles count rows from the top, so they flip y; viewports count
 * from the bottom and add the x strip's height instead. Event positions go the other way, from
 * pixels to shares.
 */
#include "core/CanvasLayout.h"

#include <algorithm>
#include <limits>

namespace {

int nonNegativeInt(double value) { return std::max(0, static_cast<int>(value)); }

}  // namespace

DeviceRect CanvasLayout::plotRect() const { return bandRect(0.0, 1.0); }

DeviceRect CanvasLayout::bandRect(double yStart, double yHeight) const {
    const double h = plotHeight();
    // Start 0.25 and height 0.5 of 400 pixels give top (1 - 0.75) * 400 = 100 and height 200.
    return {plotLeft(), (1.0 - yStart - yHeight) * h, plotWidth(), yHeight * h};
}

DeviceRect CanvasLayout::bandStripRect(double yStart, double yHeight) const {
    DeviceRect strip = bandRect(yStart, yHeight);
    strip.left = 0.0;
    strip.width = sizes.deviceWidth;
    return strip;
}

ViewportRect CanvasLayout::viewport(double left, double width, double yStart, double yHeight) const {
    const double h = plotHeight();
    return {static_cast<int>(left), static_cast<int>(xStripHeight() + yStart * h), nonNegativeInt(width),
            nonNegativeInt(yHeight * h)};
}

ViewportRect CanvasLayout::bandViewport(double yStart, double yHeight) const {
    return viewport(plotLeft(), plotWidth(), yStart, yHeight);
}

ViewportRect CanvasLayout::bandStripViewport(double yStart, double yHeight) const {
    return viewport(0.0, sizes.deviceWidth, yStart, yHeight);
}

double CanvasLayout::xProportionAt(double logicalX) const {
    return (toDevice(logicalX) - plotLeft()) / plotWidth();
}

double CanvasLayout::yShareAt(double logicalY) const {
    const double height = plotHeight();
    // Negated so that a NaN height is caught too.
    if (!(height > 0.0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return (height - toDevice(logicalY)) / height;
}
