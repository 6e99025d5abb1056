#include "widgets/GlWindowSurface.h"

#include <QCoreApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QWidget>
#include <cmath>
#include <iostream>

#include "widgets/CentralOpenGlWidget.h"

GlWindowSurface::GlWindowSurface(CentralOpenGlWidget& canvas) : canvas(canvas) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(QSurfaceFormat::defaultFormat());
    glContext.setFormat(format());
    // Null unless the application shares contexts: then a group of its own.
    glContext.setShareContext(QOpenGLContext::globalShareContext());
    offscreen.setFormat(format());
    offscreen.create();
    // The container owns this window from here on.
    container = QWidget::createWindowContainer(this, &canvas);
    container->setFocusPolicy(Qt::NoFocus);
    // The window covers the container: whatever the widgets under it painted
    // would never show, and painting it would make every page of the
    // top-level window's backing store under the canvas resident (a
    // window-sized image). Opaque, the container is left out of its
    // ancestors' painting.
    container->setAttribute(Qt::WA_OpaquePaintEvent, true);
    if (!glContext.create() || !glContext.makeCurrent(&offscreen)) {
        std::cerr << "The canvas's OpenGL context could not be created; the canvas stays blank." << std::endl;
        return;
    }
    canvas.initializeScene(glContext);
    glContext.doneCurrent();
}

GlWindowSurface::~GlWindowSurface() {
    // The scene's GL names belong to this context, which goes with this window.
    makeCurrent();
    canvas.releaseScene();
    doneCurrent();
}

void GlWindowSurface::makeCurrent() {
    if (glContext.isValid()) {
        glContext.makeCurrent(workSurface());
    }
}

QSurface* GlWindowSurface::workSurface() {
    // Mesa's GLX keeps a window's drawable (back buffer, shared-memory image)
    // only while a context is current on it: made current elsewhere and back,
    // the next frame allocates and clears a frame-sized buffer and a new
    // shared-memory segment. Once the window exists the GL work between
    // frames runs on it, so a public call costs a frame no more than input does.
    if (handle() != nullptr) {
        return this;
    }
    return &offscreen;
}

void GlWindowSurface::doneCurrent() {
    if (glContext.isValid()) {
        glContext.doneCurrent();
    }
}

QSize GlWindowSurface::framePixels() const {
    const double ratio = canvas.devicePixelRatio();
    return {static_cast<int>(std::round(canvas.width() * ratio)),
            static_cast<int>(std::round(canvas.height() * ratio))};
}

void GlWindowSurface::canvasResized() {
    makeCurrent();
    canvas.resizeScene(framePixels());
}

void GlWindowSurface::paintFrame(QSize pixels) {
    // A move to a screen of another pixel ratio changes the frame's size
    // without a resize: every frame takes its size in device pixels anew.
    canvas.resizeScene(pixels);
    // The popup and the crosshair are painted with QPainter over the GL
    // drawing, in logical pixels like the canvas's events.
    QOpenGLPaintDevice overlay(pixels);
    overlay.setDevicePixelRatio(canvas.devicePixelRatio());
    canvas.paintFrame(overlay);
}

void GlWindowSurface::paintOnScreen() {
    if (!isExposed() || !glContext.isValid() || !glContext.makeCurrent(this)) {
        return;
    }
    paintFrame(framePixels());
    glContext.swapBuffers(this);
    emit canvas.frameShown();
}

QImage GlWindowSurface::grabFrame() {
    if (!glContext.isValid()) {
        return {};
    }
    makeCurrent();
    const QSize pixels = framePixels();
    QOpenGLFramebufferObjectFormat bufferFormat;
    bufferFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    bufferFormat.setSamples(format().samples());
    QOpenGLFramebufferObject buffer(pixels, bufferFormat);
    buffer.bind();
    paintFrame(pixels);
    QImage image = buffer.toImage();
    buffer.release();
    image.setDevicePixelRatio(canvas.devicePixelRatio());
    return image;
}

void GlWindowSurface::exposeEvent(QExposeEvent* /*event*/) { paintOnScreen(); }

bool GlWindowSurface::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::UpdateRequest:
            paintOnScreen();
            return true;
        case QEvent::MouseButtonPress:
            // Keys go to the focused window: a click on the canvas takes the focus, as it does in a widget.
            requestActivate();
            [[fallthrough]];
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::FocusOut:
            // The window fills the canvas, so positions in one are positions in the other.
            return QCoreApplication::sendEvent(&canvas, event);
        default:
            return QWindow::event(event);
    }
}
