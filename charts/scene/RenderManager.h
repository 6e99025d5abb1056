#pragma once

class Configs;
class QOpenGLFunctions_3_3_Core;

// Owns and draws everything one canvas shows.
class RenderManager {
public:
    // Needs the canvas's GL context current.
    RenderManager(Configs& configs, QOpenGLFunctions_3_3_Core& gl);

    void setBackgroundColor(Configs& configs);
    void paint();

private:
    Configs& configs;
    QOpenGLFunctions_3_3_Core& gl;
};
