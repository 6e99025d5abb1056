#pragma once

#include <glm/mat4x4.hpp>

#include "core/CanvasLayout.h"
#include "core/ViewportRect.h"

class CanvasGeometry;
class CanvasState;
class Configs;
class QOpenGLFunctions_3_3_Core;

// Lays out one canvas: a strip for the y axes on one side, a strip for the
// shared x axis at the bottom, and the plotting area stacked with the bands.
// Works in device pixels; the margins are configured in logical pixels.
class WindowViewportObject {
public:
    WindowViewportObject(const Configs& configs, const CanvasState& state, const CanvasGeometry& canvas,
                         QOpenGLFunctions_3_3_Core& gl);

    void setWindowWidth(int width);
    void setWindowHeight(int height);
    int getWindowWidth() const { return windowWidth; }
    int getWindowHeight() const { return windowHeight; }

    double pixelRatio() const;
    // The canvas as laid out now: its size, its strips and the bands' places.
    CanvasLayout layout() const;
    // The plotting height (the canvas without its x-axis strip) as a share of
    // the top-level window's height: a band's share times this is the band's
    // share of the window, the unit thick lines are measured in, so they come
    // out equally thick in every band of every subplot of a window.
    double plottingShareOfWindowHeight() const;
    // Height of the x-axis strip as a proportion of the canvas height.
    double yMarginAsProportion() const;
    // Width of the y-axis strip, as wide as the canvas has grown it.
    double yAxisMarginDevicePx() const;

    // The rectangles the set* calls below apply, for the band that starts at
    // yStart and is yHeight tall (proportions of the plotting height).
    ViewportRect linkedSubplotPlotRect(double yStart, double yHeight) const;
    ViewportRect linkedSubplotYAxisRect(double yStart, double yHeight) const;

    // Sets viewport and scissor box to the rectangle from x to the canvas's far
    // edge (or its first W - x columns with the y axis on the right).
    void setRestrictedViewport(double x, double y, double width, double height);
    void setForLinkedSubplotPlot(double yStart, double yHeight);
    // Viewport on the band's full-width strip; returns the transform that maps
    // [-1, 1]^2 onto the band's plotting columns.
    glm::mat4 setForLinkedSubplotYAxis(double yStart, double yHeight);
    // Viewport on the whole canvas; returns the transform that maps [-1, 1]^2
    // onto the plotting area of all bands together.
    glm::mat4 setForSharedXAxis();
    glm::mat4 getFullViewportTransform(double xMargin, double yMargin) const;

private:
    ViewportRect restrictedRect(double x, double y, double height) const;
    void apply(const ViewportRect& rect);

    const Configs& configs;
    const CanvasState& state;
    const CanvasGeometry& canvas;
    QOpenGLFunctions_3_3_Core& gl;
    int windowWidth;
    int windowHeight;
};
