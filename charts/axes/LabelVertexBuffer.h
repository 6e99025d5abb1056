#pragma once

#include <qopengl.h>

#include <cstddef>
#include <vector>

#include "shaders/GlBuffer.h"
#include "shaders/VertexArrayObject.h"

class QOpenGLFunctions_3_3_Core;

// The glyph quads of one axis's labels: a dynamic vertex buffer of
// TickLabelLayout vertices with its vertex array. It is overwritten in place
// and grows when a text needs more room, and a draw covers exactly what the
// last upload wrote. Needs the GL context current from construction to
// destruction.
class LabelVertexBuffer {
public:
    LabelVertexBuffer(QOpenGLFunctions_3_3_Core& gl, std::size_t initialCapacityFloats);

    void upload(const std::vector<float>& vertices);
    void draw();

private:
    void allocate(std::size_t floats);

    QOpenGLFunctions_3_3_Core& gl;
    VertexArrayObject vao;
    GlBuffer vbo;
    std::size_t capacity = 0;
    GLsizei count = 0;
};
