#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSize>
#include <QWindow>

#include "widgets/CanvasSurface.h"

class CentralOpenGlWidget;

// The canvas's frames straight in a native window of their own, placed in the
// canvas with a window container: the window system shows them without Qt
// composing a widget frame buffer into the window. Its context lives as long
// as the window, so the scene is built at once, on an off-screen surface
// until the window exists. Input the window receives goes
// on to the canvas, which handles it as its own.
class GlWindowSurface : public QWindow, public CanvasSurface {
    Q_OBJECT

public:
    explicit GlWindowSurface(CentralOpenGlWidget& canvas);
    ~GlWindowSurface() override;

    QWidget& widget() override { return *container; }
    bool framesInWidgetRender() const override { return false; }
    QOpenGLContext* context() const override { return const_cast<QOpenGLContext*>(&glContext); }
    void makeCurrent() override;
    void doneCurrent() override;
    void requestFrame() override { requestUpdate(); }
    QImage grabFrame() override;
    void canvasResized() override;

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;

private:
    // Where GL work outside a frame runs: the window once it exists, the
    // off-screen surface before.
    QSurface* workSurface();
    // The canvas's size in device pixels at its pixel ratio.
    QSize framePixels() const;
    // One frame into the frame buffer bound now.
    void paintFrame(QSize pixels);
    void paintOnScreen();

    CentralOpenGlWidget& canvas;
    QOpenGLContext glContext;
    QOffscreenSurface offscreen;
    QWidget* container = nullptr;
};
