/*
 * Turns the canvas size and its strips into GL viewports, scissor boxes and the transforms that go
 * with them. The layout is not cached but asked of CanvasState on each call, so a strip widened
 * earlier in a frame counts for the viewports set after it. Calls that set a viewport on the
 * plotting area alone need no transform; those whose viewport includes a strip return one that
 * squeezes [-1, 1]^2 into the plotting part.
 */
#include "scene/WindowViewportObject.h"

#include <QOpenGLFunctions_3_3_Core>
#include <algorithm>

#include "settings/Configs.h"
#include "scene/CanvasGeometry.h"
#include "scene/CanvasState.h"

namespace {

// Truncates like a cast, but a degenerate canvas (smaller than its margins)
// gives an empty rectangle rather than a negative size GL refuses.
int nonNegativeInt(double value) { return std::max(0, static_cast<int>(value)); }

}  // namespace

WindowViewportObject::WindowViewportObject(const Configs& configs, const CanvasState& state,
                                           const CanvasGeometry& canvas, QOpenGLFunctions_3_3_Core& gl)
    : configs(configs),
      state(state),
      canvas(canvas),
      gl(gl),
      windowWidth(canvas.canvasWidth()),
      windowHeight(canvas.canvasHeight()) {}

void WindowViewportObject::setWindowWidth(int width) { windowWidth = width; }

void WindowViewportObject::setWindowHeight(int height) { windowHeight = height; }

double WindowViewportObject::pixelRatio() const { return canvas.canvasPixelRatio(); }

CanvasLayout WindowViewportObject::layout() const {
    return state.layout(windowWidth, windowHeight, pixelRatio());
}

double WindowViewportObject::plottingShareOfWindowHeight() const {
    // The window's height is scaled to device pixels to match plotHeight: 600 plotting pixels in a
    // window 500 logical pixels tall at ratio 2 give 0.6. Without a window height the share falls
    // back to 1.
    const double windowPixels = canvas.topLevelWindowHeight() * pixelRatio();
    return windowPixels > 0.0 ? layout().plotHeight() / windowPixels : 1.0;
}

double WindowViewportObject::yMarginAsProportion() const {
    return canvas.canvasHeight() > 0 ? configs.plotOptions.xAxisMarginPx / static_cast<double>(canvas.canvasHeight())
                                     : 0.0;
}

double WindowViewportObject::yAxisMarginDevicePx() const { return layout().yStripWidth(); }

ViewportRect WindowViewportObject::restrictedRect(double x, double y, double height) const {
    // Only the left edge depends on the axis side, the width does not: with a window width of 1000
    // and x = 80, the rectangle covers columns 80 to 999, or 0 to 919 with the axis on the right.
    const int left = configs.plotOptions.yAxisOnRight ? 0 : static_cast<int>(x);
    return {left, static_cast<int>(y), nonNegativeInt(windowWidth - x), nonNegativeInt(height)};
}

ViewportRect WindowViewportObject::linkedSubplotPlotRect(double yStart, double yHeight) const {
    return layout().bandViewport(yStart, yHeight);
}

ViewportRect WindowViewportObject::linkedSubplotYAxisRect(double yStart, double yHeight) const {
    return layout().bandStripViewport(yStart, yHeight);
}

void WindowViewportObject::apply(const ViewportRect& rect) {
    // Wide lines and glClear are not confined by the viewport, so the scissor box is set to match.
    // It takes effect only while GL_SCISSOR_TEST is on, which is not switched here.
    gl.glViewport(rect.x, rect.y, rect.width, rect.height);
    gl.glScissor(rect.x, rect.y, rect.width, rect.height);
}

void WindowViewportObject::setRestrictedViewport(double x, double y, double /*width*/, double height) {
    // The rectangle always reaches the far edge, so the width argument is not needed.
    apply(restrictedRect(x, y, height));
}

void WindowViewportObject::setForLinkedSubplotPlot(double yStart, double yHeight) {
    apply(linkedSubplotPlotRect(yStart, yHeight));
}

glm::mat4 WindowViewportObject::setForLinkedSubplotYAxis(double yStart, double yHeight) {
    apply(linkedSubplotYAxisRect(yStart, yHeight));
    // No vertical margin, because the viewport already has the band's own height; only the strip's
    // columns are left out.
    return getFullViewportTransform(yAxisMarginDevicePx(), 0.0);
}

glm::mat4 WindowViewportObject::setForSharedXAxis() {
    // Axis drawing reaches into the strips outside the bands, where a band's leftover scissor box
    // would cut it. The test stays off afterwards, so band drawing that needs clipping has to turn
    // it on again.
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glViewport(0, 0, windowWidth, windowHeight);
    const CanvasLayout canvasLayout = layout();
    return getFullViewportTransform(canvasLayout.yStripWidth(), canvasLayout.xStripHeight());
}

glm::mat4 WindowViewportObject::getFullViewportTransform(double xMargin, double yMargin) const {
    if (windowWidth <= 0 || windowHeight <= 0) {
        return glm::mat4(1.0f);  // no canvas yet: nothing to squeeze into
    }
    const float width = static_cast<float>(windowWidth);
    const float height = static_cast<float>(windowHeight);
    // For width 1000 and xMargin 100, sx is 0.9 and tx 0.1: x = -1 lands on -0.8, which is column
    // 100, and x = 1 stays at the right edge. With the axis on the right tx is -0.1, so -1 stays
    // put and 1 lands on 0.8, column 900.
    const float sx = static_cast<float>(windowWidth - xMargin) / width;
    const float sy = static_cast<float>(windowHeight - yMargin) / height;
    float tx = static_cast<float>(xMargin) / width;
    if (configs.plotOptions.yAxisOnRight) {
        tx = -tx;
    }
    // Positive whichever side the y axis is on, since the x-axis strip lies at the bottom and GL's
    // y points up.
    const float ty = static_cast<float>(yMargin) / height;
    glm::mat4 m(1.0f);
    // glm indexes by column first, so m[3] holds the translation.
    m[0][0] = sx;
    m[1][1] = sy;
    m[3][0] = tx;
    m[3][1] = ty;
    return m;
}
