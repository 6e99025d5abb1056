/*
 * Renders a window off its normal size by resizing it for a moment, painting it into an image and
 * letting a scope guard put it back. The labels and background come from Qt's widget rendering;
 * the canvas either paints itself in that pass or is grabbed and drawn on top. A separate query
 * gives the largest side callers may ask for.
 */
#include "widgets/SubplotImage.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

// Puts the window back as it was however the rendering ends.
class TemporaryGeometry {
public:
    TemporaryGeometry(PlotWrapperWidget& window, QSize logicalSize, double scale)
        : window(window), saved(window.geometry()) {
        // Density first: a resize then builds the canvas's frame buffer once, at the new density.
        window.canvas->setDensityScale(scale);
        window.resize(logicalSize);
    }
    // Only the geometry was saved: 1.0 is taken as the canvas's resting density.
    ~TemporaryGeometry() {
        window.setGeometry(saved);
        window.canvas->setDensityScale(1.0);
    }

    TemporaryGeometry(const TemporaryGeometry&) = delete;
    TemporaryGeometry& operator=(const TemporaryGeometry&) = delete;

private:
    PlotWrapperWidget& window;
    QRect saved;
};

}  // namespace

QImage utils_renderSubplotImage(PlotWrapperWidget& window, QSize logicalSize, double scale) {
    // Must stay a named local: the window keeps the temporary size until this goes out of scope,
    // after the last drawing.
    const TemporaryGeometry geometry(window, logicalSize, scale);
    // Rounded to whole pixels, so 333 logical pixels at scale 1.5 (499.5) become 500.
    const QSize pixels(static_cast<int>(std::lround(logicalSize.width() * scale)),
                       static_cast<int>(std::lround(logicalSize.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in logical pixels and the window's coordinates need no
    // scaling. The fill is needed because a new QImage starts with undefined contents.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    window.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    CentralOpenGlWidget& canvas = *window.canvas;
    if (!canvas.framesInWidgetRender()) {
        painter.drawImage(QRect(canvas.mapTo(&window, QPoint()), canvas.size()), canvas.grabFramebuffer());
    }
    // The painter still refers to the image, so it finishes before the image is returned.
    painter.end();
    return image;
}

int utils_maxSubplotImageSide(PlotWrapperWidget& window) {
    CentralOpenGlWidget& canvas = *window.canvas;
    if (canvas.gl() == nullptr) {
        return 0;
    }
    canvas.makeCurrent();
    // The frame buffer has a colour texture and a depth-stencil render buffer.
    GLint textureSide = 0;
    // Both limits bind, so the smaller one counts: 16384 and 8192 give 8192. A query that fails
    // leaves its 0, and the answer is then 0.
    GLint renderBufferSide = 0;
    canvas.gl()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSide);
    canvas.gl()->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderBufferSide);
    return std::min(textureSide, renderBufferSide);
}
