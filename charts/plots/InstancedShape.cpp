#include "plots/InstancedShape.h"

#include <QOpenGLFunctions_3_3_Core>

#include <cstdint>
#include <limits>
#include <utility>

namespace {

// (x, y) pairs.
constexpr GLint kBasisComponents = 2;
constexpr GLsizei kBasisStride = kBasisComponents * sizeof(float);
// The buffer texture reads records from unit 0, as the sampler's default says.
constexpr GLenum kRecordUnit = GL_TEXTURE0;

GLuint generatedTexture(QOpenGLFunctions_3_3_Core& gl) {
    GLuint id = 0;
    gl.glGenTextures(1, &id);
    return id;
}

void deleteTexture(QOpenGLFunctions_3_3_Core& gl, GLuint id) { gl.glDeleteTextures(1, &id); }

// One texel per record; a record of three floats has no buffer texture format in GL 3.3.
GLenum texelFormat(int recordFloats) {
    switch (recordFloats) {
        case 1:
            return GL_R32F;
        case 2:
            return GL_RG32F;
        case 4:
            return GL_RGBA32F;
        default:
            return GL_NONE;
    }
}

long long largestBufferTexture(QOpenGLFunctions_3_3_Core& gl) {
    GLint texels = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
    return texels;
}

}  // namespace

InstanceLayout::InstanceLayout(GLuint basisLocation, int recordFloats, std::vector<InstanceAttribute> attributes)
    : basis(basisLocation),
      floats(recordFloats),
      stride(static_cast<GLsizei>(recordFloats * sizeof(float))),
      attributes(std::move(attributes)) {}

void InstanceLayout::point(QOpenGLFunctions_3_3_Core& gl, GlBuffer& records, int firstRecord) const {
    records.bindAsArrayBuffer();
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
      recordTexture(gl, generatedTexture(gl), deleteTexture),
      maxRecordTexels(texelFormat(layout.recordFloats()) == GL_NONE ? 0 : largestBufferTexture(gl)) {
    for (std::size_t i = 0; i + 1 < basisVertices.size() && basis.size() < kMaxBasisVertices; i += kBasisComponents) {
        basis.emplace_back(basisVertices[i], basisVertices[i + 1]);
    }
    vao.bind();
    basisVbo.uploadStatic(basisVertices);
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
    const long long end = static_cast<long long>(local.first) + local.count;
    // The first vertex's id, local.first · vertexCount, must fit an int too.
    if (end <= maxRecordTexels && end * vertexCount <= std::numeric_limits<GLint>::max()) {
        drawPulled(program, records, local, bufferFirst);
        return;
    }
    program.setUniform1i("pulledRecords", 0);
    layout.point(gl, records, local.first);
    gl.glDrawArraysInstanced(primitive, 0, vertexCount, range.count);
}

void InstancedShape::drawPulled(Program& program, GlBuffer& records, IndexRange range, int bufferFirst) {
    program.setUniform1i("pulledRecords", 1);
    program.setUniform1i("firstVertex", bufferFirst);
    program.setUniform1i("basisCount", vertexCount);
    program.setUniform2fv("basis", basis);
    program.setUniform1i("records", static_cast<int>(kRecordUnit - GL_TEXTURE0));
    gl.glActiveTexture(kRecordUnit);
    gl.glBindTexture(GL_TEXTURE_BUFFER, recordTexture.id());
    gl.glTexBuffer(GL_TEXTURE_BUFFER, texelFormat(layout.recordFloats()), records.getId());
    gl.glDrawArrays(primitive, range.first * vertexCount, range.count * vertexCount);
    gl.glBindTexture(GL_TEXTURE_BUFFER, 0);
}
