#include "widgets/GlWidgetSurface.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <cmath>

#include "widgets/CentralOpenGlWidget.h"
#include "widgets/SceneLayer.h"

GlWidgetSurface::GlWidgetSurface(CentralOpenGlWidget& canvas) : QOpenGLWidget(&canvas), canvas(canvas) {
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QOpenGLWidget::frameSwapped, &canvas, &CentralOpenGlWidget::frameShown);
}

GlWidgetSurface::~GlWidgetSurface() {
    // The base class destroys the context after this body: the scene goes first,
    // while this object can still take the context's last signal.
    disconnect(contextEnding);
    releaseScene();
}

void GlWidgetSurface::releaseScene() {
    // With several canvases any other context may be current here.
    makeCurrent();
    canvas.releaseScene();
    doneCurrent();
}

void GlWidgetSurface::canvasResized() {
    // The frame buffer and the layout in device pixels follow the canvas's
    // size and ratio at once, as on a move to a denser screen. Only when they
    // changed: Qt remakes the frame buffer on every resize event, but points
    // the window's composition at the new one only when its size changed, so
    // a remake at the same size leaves the screen showing a deleted texture
    // (black, or whatever took its name) while grabbed frames look right.
    if (devicePixels() == framebufferPixels) {
        return;
    }
    QResizeEvent event(size(), size());
    QCoreApplication::sendEvent(this, &event);
}

int GlWidgetSurface::metric(PaintDeviceMetric metric) const {
    const int screenValue = QOpenGLWidget::metric(metric);
    if (metric == PdmDevicePixelRatio || metric == PdmDevicePixelRatioScaled) {
        return static_cast<int>(std::lround(screenValue * canvas.densityScale()));
    }
    return screenValue;
}

void GlWidgetSurface::initializeGL() {
    // Qt sets GL up again with a new context when the widget moves to another
    // window; the old scene's GL names must be deleted in the old context,
    // before the new scene takes names in the new one.
    disconnect(contextEnding);
    contextEnding = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseScene(); },
                            Qt::DirectConnection);
    canvas.initializeScene(*context());
}

QSize GlWidgetSurface::devicePixels() const {
    const double ratio = devicePixelRatio();
    return {static_cast<int>(std::round(width() * ratio)), static_cast<int>(std::round(height() * ratio))};
}

QSize GlWidgetSurface::resizeScene() {
    const QSize pixels = devicePixels();
    canvas.resizeScene(pixels);
    return pixels;
}

void GlWidgetSurface::resizeGL(int /*w*/, int /*h*/) {
    // Qt calls this after making the frame buffer anew.
    framebufferRemade = true;
    framebufferPixels = resizeScene();
}

void GlWidgetSurface::paintGL() {
    // A move to a screen of another pixel ratio gives the frame buffer a new
    // size without a resize: every frame takes its size in device pixels anew.
    const QSize pixels = resizeScene();
    const bool kept = !framebufferRemade && pixels == lastFramePixels;
    framebufferRemade = false;
    lastFramePixels = pixels;
    canvas.paintFrame(*this, kept);
}
