#include "plots/DepthTestScope.h"

#include <QOpenGLFunctions_3_3_Core>

DepthTestScope::DepthTestScope(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {
    gl.glEnable(GL_DEPTH_TEST);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
}

DepthTestScope::~DepthTestScope() { gl.glDisable(GL_DEPTH_TEST); }
