#include "scene/RenderManager.h"

#include <QOpenGLFunctions_3_3_Core>

#include "api/Configs.h"

RenderManager::RenderManager(Configs& configs, QOpenGLFunctions_3_3_Core& gl) : configs(configs), gl(gl) {
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_DEPTH_TEST);
}

void RenderManager::setBackgroundColor(Configs& source) {
    const auto& c = source.backgroundColor;
    gl.glClearColor(c.r, c.g, c.b, c.a);
}

void RenderManager::paint() {
    setBackgroundColor(configs);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
