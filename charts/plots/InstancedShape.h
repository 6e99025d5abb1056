#pragma once

#include <qopengl.h>

#include <span>
#include <vector>

#include "plots/IndexRange.h"
#include <glm/glm.hpp>

#include "shaders/BufferTexture.h"
#include "shaders/GlBuffer.h"
#include "shaders/Program.h"
#include "shaders/VertexArrayObject.h"

class QOpenGLFunctions_3_3_Core;

// One attribute of an instance record: `components` floats from
// `offsetFloats` on.
struct InstanceAttribute {
    GLuint location = 0;
    GLint components = 1;
    int offsetFloats = 0;
};

// How a plot's records lie in their buffer (one record of `recordFloats`
// floats per data point or per bucket of a detail level) and where its basis
// shapes are read.
class InstanceLayout {
public:
    InstanceLayout(GLuint basisLocation, int recordFloats, std::vector<InstanceAttribute> attributes);

    GLuint basisLocation() const { return basis; }
    int recordFloats() const { return floats; }
    // Binds `records` and points the record attributes at `firstRecord`.
    // Instance attributes are fetched from the attribute's start whatever the
    // draw's first instance: a draw of part of the records starts here instead.
    void point(QOpenGLFunctions_3_3_Core& gl, GlBuffer& records, int firstRecord) const;
    // In the bound vertex array: the record attributes on, advancing once per
    // instance, or once per vertex where the records are drawn as plain vertices.
    void enable(QOpenGLFunctions_3_3_Core& gl, bool perInstance) const;

private:
    GLuint basis;
    int floats;
    GLsizei stride;
    std::vector<InstanceAttribute> attributes;
};

// One basis shape (a few vertices the vertex shader stretches between a
// record's values, independent primitives: GL_TRIANGLES or GL_LINES) drawn
// once per record: a bar, a candle's body, its wick. Owns its vertex array,
// basis vertices and a buffer texture over the records.
//
// Where the driver can read the records as a buffer texture it draws the
// shape's vertices for all records in one plain draw, and the vertex shader
// reads its record and corner itself (gl_VertexID / basisCount from the
// buffer texture `records`, corner gl_VertexID % basisCount of the uniform
// array `basis`, with `pulledRecords` true). Software GL runs its whole vertex
// pipeline once per instance of an instanced draw, which for shapes of a few
// vertices costs many times the drawing. Ranges beyond the largest buffer
// texture are drawn as instances, `pulledRecords` false, the record from the
// layout's attributes and the corner from the basis attribute.
// Needs the GL context of its function table current.
class InstancedShape {
public:
    // The length of the shaders' basis array.
    static constexpr int kMaxBasisVertices = 6;

    InstancedShape(QOpenGLFunctions_3_3_Core& gl, const InstanceLayout& layout, GLenum primitive,
                   std::span<const float> basisVertices, GlBuffer& records);

    InstancedShape(const InstancedShape&) = delete;
    InstancedShape& operator=(const InstancedShape&) = delete;

    // The records `range` of `records`, whose first record is record
    // bufferFirst of the series, with `program` bound and its other uniforms
    // already set; nothing for an empty range.
    void draw(Program& program, GlBuffer& records, IndexRange range, int bufferFirst = 0);

private:
    // range as the buffer numbers its records.
    void drawPulled(Program& program, GlBuffer& records, IndexRange range, int bufferFirst);

    QOpenGLFunctions_3_3_Core& gl;
    const InstanceLayout& layout;
    GLenum primitive;
    GLsizei vertexCount;
    std::vector<glm::vec2> basis;
    VertexArrayObject vao;
    GlBuffer basisVbo;
    BufferTexture recordTexture;
};
