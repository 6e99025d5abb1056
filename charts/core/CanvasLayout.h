#pragma once

#include "core/ViewportRect.h"

// A rectangle on the canvas in device pixels, rows counted from the top as
// events and QPainter count them.
struct DeviceRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const DeviceRect&) const = default;
};

// What one canvas is laid out from. The canvas comes in device pixels, the
// strips are configured (and widened) in logical pixels: the layout is the
// one place that turns one into the other.
struct CanvasSizes {
    double deviceWidth = 0.0;
    double deviceHeight = 0.0;
    // Device pixels per logical pixel.
    double pixelRatio = 1.0;
    // Logical pixels across the y-axis strip and down the x-axis strip.
    double yStripPx = 0.0;
    double xStripPx = 0.0;
    bool yAxisOnRight = true;
};

// Where the plotting area and each band lie on one canvas: the y-axis strip
// on one side, the shared x-axis strip at the bottom, the bands stacked in
// what remains, each given by its start and height as shares of the plotting
// height counted from the bottom. Everything it answers is in device pixels;
// positions from events (logical pixels) are converted on the way in.
class CanvasLayout {
public:
    explicit CanvasLayout(const CanvasSizes& sizes) : sizes(sizes) {}

    double pixelRatio() const { return sizes.pixelRatio; }
    double canvasWidth() const { return sizes.deviceWidth; }
    double canvasHeight() const { return sizes.deviceHeight; }
    double yStripWidth() const { return sizes.yStripPx * sizes.pixelRatio; }
    double xStripHeight() const { return sizes.xStripPx * sizes.pixelRatio; }
    // Negative when the canvas is smaller than its strips.
    double plotWidth() const { return sizes.deviceWidth - yStripWidth(); }
    double plotHeight() const { return sizes.deviceHeight - xStripHeight(); }

    // The plotting area of all bands together.
    DeviceRect plotRect() const;
    // A band's plotting columns, and its full-width strip with its y axis.
    DeviceRect bandRect(double yStart, double yHeight) const;
    DeviceRect bandStripRect(double yStart, double yHeight) const;
    // The same as GL viewports (rows from the bottom), truncated like a cast;
    // a canvas smaller than its strips gives an empty rectangle, never a
    // negative size GL refuses.
    ViewportRect bandViewport(double yStart, double yHeight) const;
    ViewportRect bandStripViewport(double yStart, double yHeight) const;

    // A position from an event, in logical pixels, in device pixels.
    double toDevice(double logical) const { return logical * sizes.pixelRatio; }
    // A logical x as a proportion of the plotting width: 0 at its left edge,
    // 1 at its right edge, not clamped (not finite when it has no width).
    double xProportionAt(double logicalX) const;
    // A logical y as a share of the plotting height from its bottom: 0 on
    // the x-axis strip's edge, 1 at the canvas's top. NaN when the strip
    // fills the canvas.
    double yShareAt(double logicalY) const;

private:
    double plotLeft() const { return sizes.yAxisOnRight ? 0.0 : yStripWidth(); }
    ViewportRect viewport(double left, double width, double yStart, double yHeight) const;

    CanvasSizes sizes;
};
