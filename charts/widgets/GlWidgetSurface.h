#pragma once

#include <QMetaObject>
#include <QOpenGLWidget>

#include "widgets/CanvasSurface.h"

class CentralOpenGlWidget;

// The canvas's frames in a QOpenGLWidget: Qt renders them into a frame buffer
// and composes that into the window. Takes no input: the canvas under it does.
// The frame buffer keeps its pixels from frame to frame, so a frame of the
// overlay alone repaints only what the last one covered (SceneLayer).
class GlWidgetSurface : public QOpenGLWidget, public CanvasSurface {
    Q_OBJECT

public:
    explicit GlWidgetSurface(CentralOpenGlWidget& canvas);
    ~GlWidgetSurface() override;

    QWidget& widget() override { return *this; }
    bool framesInWidgetRender() const override { return true; }
    QOpenGLContext* context() const override { return QOpenGLWidget::context(); }
    void makeCurrent() override { QOpenGLWidget::makeCurrent(); }
    void doneCurrent() override { QOpenGLWidget::doneCurrent(); }
    void requestFrame() override { update(); }
    QImage grabFrame() override { return grabFramebuffer(); }
    void canvasResized() override;

protected:
    // The pixel ratio of the canvas, its density scale included.
    int metric(PaintDeviceMetric metric) const override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    // The widget's size in device pixels, as Qt sizes the frame buffer.
    QSize devicePixels() const;
    // The scene takes the frame's size in device pixels, which it answers.
    QSize resizeScene();
    // Releases the scene with the context it was built in, while that
    // context still exists.
    void releaseScene();

    CentralOpenGlWidget& canvas;
    QMetaObject::Connection contextEnding;
    // What the frame buffer held after the last frame: its size, and whether
    // Qt has made it anew since (a resize does, also to the same size).
    QSize lastFramePixels;
    bool framebufferRemade = true;
    // The size Qt last made the frame buffer at; empty before the first.
    QSize framebufferPixels;
};
