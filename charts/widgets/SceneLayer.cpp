#include "widgets/SceneLayer.h"

#include <QOpenGLFunctions_3_3_Core>
#include <algorithm>
#include <QRegion>
#include <cmath>
#include <utility>

namespace {

// Asked of GL rather than taken as 0, since a Qt OpenGL widget draws into a framebuffer object of
// its own.
GLuint drawFramebuffer(QOpenGLFunctions_3_3_Core& gl) {
    GLint bound = 0;
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

// A device pixel coordinate, held well inside int: a painter may answer
// with a rectangle reaching far off the canvas (a huge font or line width),
// and only its part on the layer is ever copied.
int devicePixel(double coordinate) {
    constexpr double kReach = 1 << 24;
    return static_cast<int>(std::clamp(coordinate, -kReach, kReach));
}

// Device pixels around a rectangle of logical pixels, one more on every side
// for what antialiasing spreads beyond it.
QRect devicePixelsAround(const QRect& logical, double ratio) {
    const int left = devicePixel(std::floor(static_cast<double>(logical.left()) * ratio) - 1.0);
    const int top = devicePixel(std::floor(static_cast<double>(logical.top()) * ratio) - 1.0);
    const int right = devicePixel(std::ceil((static_cast<double>(logical.right()) + 1.0) * ratio) + 1.0);
    const int bottom = devicePixel(std::ceil((static_cast<double>(logical.bottom()) + 1.0) * ratio) + 1.0);
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

}  // namespace

SceneLayer::~SceneLayer() {
    if (framebuffer != 0) {
        gl.glDeleteFramebuffers(1, &framebuffer);
        gl.glDeleteRenderbuffers(1, &colour);
    }
}

void SceneLayer::allocate(QSize pixels) {
    if (framebuffer == 0) {
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glGenRenderbuffers(1, &colour);
    }
    gl.glBindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.width(), pixels.height());
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const GLuint bound = drawFramebuffer(gl);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, bound);
    allocated = pixels;
}

void SceneLayer::beginFrame(bool targetKeepsLastFrame) {
    // Only this frame's compose or capture says again what the framebuffer
    // holds: a frame that fails on the way leaves the next copying it all.
    targetKept = targetKeepsLastFrame && sceneInTarget;
    sceneInTarget = false;
}

void SceneLayer::capture(QSize pixels, std::vector<double> key) {
    held = false;
    sceneInTarget = false;
    targetKept = false;
    GLint samples = 0;
    gl.glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0 || pixels.isEmpty()) {
        return;
    }
    if (pixels != allocated) {
        allocate(pixels);
    }
    const GLuint bound = drawFramebuffer(gl);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, bound);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl.glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(), pixels.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, bound);
    shown = pixels;
    shownKey = std::move(key);
    held = true;
    sceneInTarget = true;
    target = bound;
    overlay.clear();
}

bool SceneLayer::holds(QSize pixels, const std::vector<double>& key) const {
    return held && pixels == shown && key == shownKey;
}

void SceneLayer::copyBack(const QRect& area) const {
    const QRect inside = area & QRect(QPoint(0, 0), shown);
    if (inside.isEmpty()) {
        return;
    }
    // GL counts rows from the bottom.
    const int bottom = shown.height() - 1 - inside.bottom();
    const int top = shown.height() - inside.top();
    gl.glBlitFramebuffer(inside.left(), bottom, inside.right() + 1, top, inside.left(), bottom, inside.right() + 1,
                         top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void SceneLayer::compose() {
    const GLuint bound = drawFramebuffer(gl);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (targetKept && bound == target) {
        for (const QRect& area : overlay) {
            copyBack(area);
        }
    } else {
        copyBack(QRect(QPoint(0, 0), shown));
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, bound);
    sceneInTarget = true;
    target = bound;
    targetKept = false;
    overlay.clear();
}

void SceneLayer::forget() {
    held = false;
    sceneInTarget = false;
    targetKept = false;
}

void SceneLayer::overlaid(const QRegion& logicalArea, double pixelRatio) {
    if (!sceneInTarget) {
        return;
    }
    for (const QRect& area : logicalArea) {
        overlay.push_back(devicePixelsAround(area, pixelRatio));
    }
}
