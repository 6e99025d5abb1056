#pragma once

#include <QSize>
#include <qopengl.h>
#include <vector>

class QOpenGLFunctions_3_3_Core;

// A copy of the scene as last rendered (plots, axes, labels, legends, drawn
// lines), so that a frame in which only what is painted over the scene moves
// (crosshair, value popup) copies it back instead of rendering every band
// again. Keyed by what the scene showed: the frame's size and the bands'
// views and places. Its GL objects belong to the canvas's context, current
// while it is used and when it goes.
class SceneLayer {
public:
    explicit SceneLayer(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {}
    ~SceneLayer();
    SceneLayer(const SceneLayer&) = delete;
    SceneLayer& operator=(const SceneLayer&) = delete;

    // Copies the colours of the framebuffer bound for drawing, pixels in
    // size, as the scene showing key. A multisampled framebuffer cannot be
    // copied back into: the layer then stays empty.
    void capture(QSize pixels, std::vector<double> key);
    // Whether the layer holds a scene of this size showing key.
    bool holds(QSize pixels, const std::vector<double>& key) const;
    // Copies the layer into the framebuffer bound for drawing.
    void compose() const;
    // What the layer holds no longer stands for the scene.
    void forget() { held = false; }

private:
    void allocate(QSize pixels);

    QOpenGLFunctions_3_3_Core& gl;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    QSize allocated;
    QSize shown;
    std::vector<double> shownKey;
    bool held = false;
};
