#include "plots/DepthTestScope.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>

namespace {

// Far apart enough for a 16-bit depth buffer to tell the layers apart.
constexpr double kLayerStep = 1.0 / 4096.0;

}  // namespace

DepthTestScope::DepthTestScope(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_LESS);
    // The layer of the scope before is the current depth range's; outside a
    // frame started by startFrame the range is GL's default, whose near end 0
    // leaves no layer nearer.
    std::array<GLfloat, 2> range{};
    gl.glGetFloatv(GL_DEPTH_RANGE, range.data());
    double layer = static_cast<double>(range[0]) - kLayerStep;
    if (range[0] != range[1] || layer < 0.0) {
        // Only the band's rectangle, which the scissor box follows with the
        // viewport; stencil with depth, as they share one buffer and a clear of
        // one alone keeps the other's bits pixel by pixel.
        const bool scissored = gl.glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glClearDepth(1.0);
        gl.glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (!scissored) {
            gl.glDisable(GL_SCISSOR_TEST);
        }
        layer = 1.0 - kLayerStep;
    }
    gl.glDepthRange(layer, layer);
}

DepthTestScope::~DepthTestScope() { gl.glDisable(GL_DEPTH_TEST); }

void DepthTestScope::startFrame(QOpenGLFunctions_3_3_Core& gl) { gl.glDepthRange(1.0, 1.0); }

void DepthTestScope::endFrame(QOpenGLFunctions_3_3_Core& gl) { gl.glDepthRange(0.0, 1.0); }
