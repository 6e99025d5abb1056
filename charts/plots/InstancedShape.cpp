/*
 * Draws a small basis shape once for each record of a buffer, in one of two ways chosen at each
 * draw. The constructor fixes the basis and record attributes in a vertex array for the instanced
 * way and keeps a copy of the corners for the pulled way. draw turns series indices into buffer
 * indices, then either hands over to drawPulled, which reads records through a buffer texture, or
 * re-points the attributes and draws instances. The layout is held by reference, so it must
 * outlive the shape.
 */
#include "plots/InstancedShape.h"

#include <QOpenGLFunctions_3_3_Core>

#include <cstdint>
#include <limits>
#include <utility>

namespace {

// (x, y) pairs.
constexpr GLint kBasisComponents = 2;
constexpr GLsizei kBasisStride = kBasisComponents * sizeof(float);

}  // namespace

InstanceLayout::InstanceLayout(GLuint basisLocation, int recordFloats, std::vector<InstanceAttribute> attributes)
    : basis(basisLocation),
      floats(recordFloats),
      stride(static_cast<GLsizei>(recordFloats * sizeof(float))),
      attributes(std::move(attributes)) {}

void InstanceLayout::point(QOpenGLFunctions_3_3_Core& gl, GlBuffer& records, int firstRecord) const {
    records.bindAsArrayBuffer();
    // Widened before multiplying, so a far record's byte offset does not overflow an int. With
    // records of 4 floats the stride is 16, and record 3 starts at byte 48.
    const std::uintptr_t start = static_cast<std::uintptr_t>(firstRecord) * static_cast<std::uintptr_t>(stride);
    for (const InstanceAttribute& attribute : attributes) {
        const std::uintptr_t offset = start + static_cast<std::uintptr_t>(attribute.offsetFloats) * sizeof(float);
        gl.glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offset));
    }
}

void InstanceLayout::enable(QOpenGLFunctions_3_3_Core& gl, bool perInstance) const {
    for (const InstanceAttribute& attribute : attributes) {
        gl.glEnableVertexAttribArray(attribute.location);
        if (perInstance) {
            gl.glVertexAttribDivisor(attribute.location, 1);
        }
    }
}

InstancedShape::InstancedShape(QOpenGLFunctions_3_3_Core& gl, const InstanceLayout& layout, GLenum primitive,
                               std::span<const float> basisVertices, GlBuffer& records)
    : gl(gl),
      layout(layout),
      primitive(primitive),
      vertexCount(static_cast<GLsizei>(basisVertices.size() / kBasisComponents)),
      vao(gl),
      basisVbo(gl),
      recordTexture(gl, layout.recordFloats()) {
    for (std::size_t i = 0; i + 1 < basisVertices.size() && basis.size() < kMaxBasisVertices; i += kBasisComponents) {
        basis.emplace_back(basisVertices[i], basisVertices[i + 1]);
    }
    vao.bind();
    basisVbo.uploadStatic(basisVertices);
    // The pointer captures the array buffer bound at this call, so the basis attribute is set
    // before layout.point binds the records in its place.
    gl.glVertexAttribPointer(layout.basisLocation(), kBasisComponents, GL_FLOAT, GL_FALSE, kBasisStride, nullptr);
    gl.glEnableVertexAttribArray(layout.basisLocation());
    layout.point(gl, records, 0);
    layout.enable(gl, true);
    // Whatever binds buffers next must not record them in this layout.
    vao.unBind();
}

void InstancedShape::draw(Program& program, GlBuffer& records, IndexRange range, int bufferFirst) {
    if (range.count <= 0) {
        return;
    }
    vao.bind();
    const IndexRange local{range.first - bufferFirst, range.count};
    // Summed in long long, as the end of a range near the int limit would overflow before it could
    // be compared.
    const long long end = static_cast<long long>(local.first) + local.count;
    // The first vertex's id, local.first · vertexCount, must fit an int too.
    if (end <= recordTexture.largestTexels() && end * vertexCount <= std::numeric_limits<GLint>::max()) {
        drawPulled(program, records, local, bufferFirst);
        return;
    }
    program.setUniform1i("pulledRecords", 0);
    // Moves the attributes to the range's first record on every instanced draw, so a start left by
    // an earlier draw does not matter.
    layout.point(gl, records, local.first);
    gl.glDrawArraysInstanced(primitive, 0, vertexCount, range.count);
}

void InstancedShape::drawPulled(Program& program, GlBuffer& records, IndexRange range, int bufferFirst) {
    program.setUniform1i("pulledRecords", 1);
    program.setUniform1i("firstVertex", bufferFirst);
    program.setUniform1i("basisCount", vertexCount);
    program.setUniform2fv("basis", basis);
    recordTexture.bindOver(records);
    // gl_VertexID starts at the first vertex given here. For records 10 to 14 and 6 corners it
    // runs from 60 to 89, and dividing by 6 gives the records back.
    gl.glDrawArrays(primitive, range.first * vertexCount, range.count * vertexCount);
    recordTexture.unBind();
}
