#pragma once

// What the layout of a canvas needs to know of the window system: the
// canvas's size and pixel ratio, and the height of the top-level window it
// sits in. The canvas widget answers it; the scene never sees the widget.
class CanvasGeometry {
public:
    // Logical pixels.
    virtual int canvasWidth() const = 0;
    virtual int canvasHeight() const = 0;
    // Device pixels per logical pixel.
    virtual double canvasPixelRatio() const = 0;
    // Logical pixels; the window holds this canvas and its sibling subplots.
    virtual int topLevelWindowHeight() const = 0;

protected:
    ~CanvasGeometry() = default;
};
