#pragma once

#include <QRect>
#include <QSize>
#include <qopengl.h>
#include <vector>

class QOpenGLFunctions_3_3_Core;
class QRegion;

// A copy of the scene as last rendered (plots, axes, labels, legends, drawn
// lines), so that a frame in which only what is painted over the scene moves
// (crosshair, value popup) copies it back instead of rendering every band
// again. Keyed by what the scene showed: the frame's size and the bands'
// views and places. Its GL objects belong to the canvas's context, current
// while it is used and when it goes.
//
// When the framebuffer a frame goes to still holds the frame before (the
// surface says so), only the pixels that frame's overlay painted are copied
// back: a few small rectangles instead of the whole frame, which software GL
// copies at memory speed, the larger part of such a frame.
class SceneLayer {
public:
    explicit SceneLayer(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {}
    ~SceneLayer();
    SceneLayer(const SceneLayer&) = delete;
    SceneLayer& operator=(const SceneLayer&) = delete;

    // Called by the surface before each frame: whether the framebuffer it
    // binds for the frame holds what the last frame painted into it,
    // untouched since. Frames without the call copy the whole layer.
    void beginFrame(bool targetKeepsLastFrame);
    // Copies the colours of the framebuffer bound for drawing, pixels in
    // size, as the scene showing key. A multisampled framebuffer cannot be
    // copied back into: the layer then stays empty.
    void capture(QSize pixels, std::vector<double> key);
    // Whether the layer holds a scene of this size showing key.
    bool holds(QSize pixels, const std::vector<double>& key) const;
    // Copies the layer into the framebuffer bound for drawing: the whole
    // layer, or only what the last frame's overlay covered when the
    // framebuffer holds that frame.
    void compose();
    // What the layer holds no longer stands for the scene.
    void forget();
    // What this frame painted over the scene, in logical pixels at the
    // frame's pixel ratio, to be copied back before the next overlay.
    void overlaid(const QRegion& logicalArea, double pixelRatio);

private:
    void allocate(QSize pixels);
    // The layer's pixels in area (device pixels from the top left) into the
    // framebuffer bound for drawing.
    void copyBack(const QRect& area) const;

    QOpenGLFunctions_3_3_Core& gl;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    QSize allocated;
    QSize shown;
    std::vector<double> shownKey;
    bool held = false;
    // The framebuffer the last frame went to holds the layer's scene under
    // overlaid, from the top left in device pixels.
    bool sceneInTarget = false;
    GLuint target = 0;
    std::vector<QRect> overlay;
    // Said for this frame by beginFrame.
    bool targetKept = false;
};
