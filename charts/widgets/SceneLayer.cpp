/*
 * Keeps a copy of the rendered scene in an off-screen framebuffer with a single colour
 * renderbuffer. capture fills it and records size and key, holds compares both with the wanted
 * scene, and compose copies the picture back. compose checks nothing itself, so it belongs after a
 * holds that returned true.
 */
#include "widgets/SceneLayer.h"

#include <QOpenGLFunctions_3_3_Core>
#include <utility>

namespace {

// Asked of GL rather than taken as 0, since a Qt OpenGL widget draws into a framebuffer object of
// its own.
GLuint drawFramebuffer(QOpenGLFunctions_3_3_Core& gl) {
    GLint bound = 0;
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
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
    const GLuint target = drawFramebuffer(gl);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // capture reads this binding next as its source; left on the layer's framebuffer, it would
    // copy the layer onto itself.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    allocated = pixels;
}

void SceneLayer::capture(QSize pixels, std::vector<double> key) {
    // Cleared first, so an early return leaves the layer empty instead of holding an older scene.
    held = false;
    GLint samples = 0;
    gl.glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0 || pixels.isEmpty()) {
        return;
    }
    // allocated starts as an invalid size, so the first capture that gets here creates the GL
    // objects.
    if (pixels != allocated) {
        allocate(pixels);
    }
    const GLuint target = drawFramebuffer(gl);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl.glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(), pixels.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read and the draw binding, so both end on the target.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    shown = pixels;
    shownKey = std::move(key);
    held = true;
}

bool SceneLayer::holds(QSize pixels, const std::vector<double>& key) const {
    return held && pixels == shown && key == shownKey;
}

void SceneLayer::compose() const {
    const GLuint target = drawFramebuffer(gl);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.glBlitFramebuffer(0, 0, shown.width(), shown.height(), 0, 0, shown.width(), shown.height(),
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
}
