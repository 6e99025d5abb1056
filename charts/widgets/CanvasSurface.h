#pragma once

class QImage;
class QOpenGLContext;
class QWidget;

// What a canvas renders into: a GL surface with its own context, filling the
// canvas. The surface calls the canvas's scene hooks (set up, resize, frame,
// release) with its context current; the canvas keeps the scene, the input
// handling and the drawing, so every surface behaves alike.
class CanvasSurface {
public:
    virtual ~CanvasSurface() = default;

    // The widget placed over the whole canvas; deleting it deletes the surface.
    virtual QWidget& widget() = 0;
    // False when rendering the canvas's window with QWidget::render leaves the
    // frame out, so images have to paint a grabbed frame in its place.
    virtual bool framesInWidgetRender() const = 0;
    virtual QOpenGLContext* context() const = 0;
    virtual void makeCurrent() = 0;
    virtual void doneCurrent() = 0;
    // A frame on screen as soon as Qt lets the surface paint one.
    virtual void requestFrame() = 0;
    // A frame painted now, off screen, at the canvas's size and pixel ratio.
    virtual QImage grabFrame() = 0;
    // The canvas changed size or density: the scene and the frame buffer follow.
    virtual void canvasResized() = 0;
};
