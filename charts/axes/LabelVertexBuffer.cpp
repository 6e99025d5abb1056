/*
 * Keeps one GL buffer of label vertices and draws them as triangles. The constructor records the
 * vertex layout in the vertex array once; each upload rewrites the buffer from its start and sets
 * the vertex count, which draw then reads.
 */
#include "axes/LabelVertexBuffer.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <limits>

#include "axes/TickLabelLayout.h"

namespace {

constexpr GLsizei kStrideBytes = TickLabelLayout::kFloatsPerVertex * sizeof(float);

}  // namespace

LabelVertexBuffer::LabelVertexBuffer(QOpenGLFunctions_3_3_Core& gl, std::size_t initialCapacityFloats)
    : gl(gl), vao(gl), vbo(gl) {
    vao.bind();
    vbo.bindAsArrayBuffer();
    allocate(initialCapacityFloats);
    // The vertex array stores the buffer bound at this call, so both must be bound by now.
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStrideBytes, nullptr);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStrideBytes, reinterpret_cast<void*>(3 * sizeof(float)));
    gl.glEnableVertexAttribArray(1);
    vao.unBind();
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Acts on the bound GL_ARRAY_BUFFER, so bind vbo first. The old contents are lost but the buffer
// keeps its name, so the vertex array still points at it.
void LabelVertexBuffer::allocate(std::size_t floats) {
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
    capacity = floats;
}

void LabelVertexBuffer::upload(const std::vector<float>& vertices) {
    vbo.bindAsArrayBuffer();
    if (vertices.size() > capacity) {
        // Doubling keeps a slowly growing text from reallocating every frame.
        allocate(std::max(vertices.size(), 2 * capacity));
    }
    if (!vertices.empty()) {
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                           vertices.data());
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Five floats make a vertex: 60 floats give 12.
    const std::size_t written = vertices.size() / TickLabelLayout::kFloatsPerVertex;
    count = static_cast<GLsizei>(std::min<std::size_t>(written, std::numeric_limits<GLsizei>::max()));
}

void LabelVertexBuffer::draw() {
    if (count == 0) {
        return;
    }
    vao.bind();
    gl.glDrawArrays(GL_TRIANGLES, 0, count);
    vao.unBind();
}
