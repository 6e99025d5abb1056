#pragma once

#include <array>
#include <glm/mat4x4.hpp>

#include "api/BackendSettings.h"
#include "plots/BasePlotData.h"
#include "shaders/GlBuffer.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"

struct BandView;
class QOpenGLFunctions_3_3_Core;

// A straight line the user draws over a band's data. Its ends are kept in
// data units, so it pans and zooms with the data; it answers the value popup
// with its own y under the mouse.
class DrawLine {
public:
    // Both ends start at (x, y). Needs the canvas's GL context current.
    DrawLine(QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs, double x, double y,
             BackendDrawLineSettings settings);

    DrawLine(const DrawLine&) = delete;
    DrawLine& operator=(const DrawLine&) = delete;

    // Moves the end point; the start stays.
    void handleMouseMove(double x, double y);
    void draw(glm::mat4 ndcMatrix, const BandView& view);
    // The line's y at mouseX, when mouseX lies strictly between its ends and
    // (unless ignoreDistance) mouseY within tolerance of it.
    HoverValue getDataUnderMouse(double mouseX, double mouseY, double tolerance, bool ignoreDistance) const;

private:
    // Start x, start y, end x, end y.
    std::array<double, 4> points;
    QOpenGLFunctions_3_3_Core& gl;
    VertexArrayObject vao;
    Program& program;
    BackendDrawLineSettings settings;
    GlBuffer vbo;
};
