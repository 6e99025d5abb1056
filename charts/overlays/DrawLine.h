#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "overlays/DrawingGeometry.h"
#include "shaders/GlBuffer.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"

struct BandView;
class QOpenGLFunctions_3_3_Core;

// Draws the lines placed over a band's data (trend lines, price lines) as
// pieces of constant thickness on screen. The pieces are in view units, so
// the lines pan and zoom with the data. Needs the canvas's GL context current
// from construction to destruction.
class DrawLine {
public:
    DrawLine(QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs);

    DrawLine(const DrawLine&) = delete;
    DrawLine& operator=(const DrawLine&) = delete;

    // width is in the hand-drawn lines' width units.
    void draw(const std::vector<DrawnSegment>& segments, glm::vec4 color, double width, glm::mat4 ndcMatrix,
              const BandView& view);

private:
    QOpenGLFunctions_3_3_Core& gl;
    VertexArrayObject vao;
    Program& program;
    GlBuffer vbo;
    std::vector<float> relative;
};
