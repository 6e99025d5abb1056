#pragma once

#include <qopengl.h>

#include <span>
#include <vector>

#include "plots/IndexRange.h"
#include "shaders/GlBuffer.h"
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
    // Binds `records` and points the record attributes at `firstRecord`.
    // Instance attributes are fetched from the attribute's start whatever the
    // draw's first instance: a draw of part of the records starts here instead.
    void point(QOpenGLFunctions_3_3_Core& gl, GlBuffer& records, int firstRecord) const;
    // In the bound vertex array: the record attributes on, advancing once per
    // instance, or once per vertex where the records are drawn as plain vertices.
    void enable(QOpenGLFunctions_3_3_Core& gl, bool perInstance) const;

private:
    GLuint basis;
    GLsizei stride;
    std::vector<InstanceAttribute> attributes;
};

// One basis shape (a few vertices the vertex shader stretches between a
// record's values) drawn once per record: a bar, a candle's body, its wick.
// Owns its vertex array and basis vertices. Needs the GL context of its
// function table current.
class InstancedShape {
public:
    InstancedShape(QOpenGLFunctions_3_3_Core& gl, const InstanceLayout& layout, GLenum primitive,
                   std::span<const float> basisVertices, GlBuffer& records);

    InstancedShape(const InstancedShape&) = delete;
    InstancedShape& operator=(const InstancedShape&) = delete;

    // The records `range` of `records`, whose first record is record
    // bufferFirst of the series, with the program and its uniforms already
    // set; nothing for an empty range.
    void draw(GlBuffer& records, IndexRange range, int bufferFirst = 0);

private:
    QOpenGLFunctions_3_3_Core& gl;
    const InstanceLayout& layout;
    GLenum primitive;
    GLsizei vertexCount;
    VertexArrayObject vao;
    GlBuffer basisVbo;
};
