#include "plots/DepthTestScope.h"

#include <QOpenGLFunctions_3_3_Core>

DepthTestScope::DepthTestScope(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {
    gl.glEnable(GL_DEPTH_TEST);
    // Only the band's rectangle, which the scissor box follows with the
    // viewport: a clear of the whole canvas for every plot costs more than
    // drawing the plot.
    const bool scissored = gl.glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
    if (!scissored) {
        gl.glDisable(GL_SCISSOR_TEST);
    }
}

DepthTestScope::~DepthTestScope() { gl.glDisable(GL_DEPTH_TEST); }
