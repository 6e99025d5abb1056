#include "shaders/GlBuffer.h"

#include <QOpenGLFunctions_3_3_Core>

GlBuffer::GlBuffer(QOpenGLFunctions_3_3_Core& gl) : gl(gl) { gl.glGenBuffers(1, &id); }

GlBuffer::~GlBuffer() {
    // Generation fails only without a context, and then there is nothing to delete.
    if (id != 0) {
        gl.glDeleteBuffers(1, &id);
    }
}

GLuint GlBuffer::getId() const { return id; }

void GlBuffer::bindAsArrayBuffer() { gl.glBindBuffer(GL_ARRAY_BUFFER, id); }

void GlBuffer::uploadStatic(std::span<const float> values) { uploadStaticBytes(std::as_bytes(values)); }

void GlBuffer::uploadStaticBytes(std::span<const std::byte> bytes) {
    bindAsArrayBuffer();
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size_bytes()), bytes.data(), GL_STATIC_DRAW);
}

void GlBuffer::uploadDynamic(std::span<const float> values) {
    bindAsArrayBuffer();
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size_bytes()), values.data(), GL_DYNAMIC_DRAW);
}

void GlBuffer::allocateStatic(std::size_t bytes) {
    bindAsArrayBuffer();
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
}

void GlBuffer::writeAt(std::size_t offsetBytes, std::span<const float> values) {
    writeBytesAt(offsetBytes, std::as_bytes(values));
}

void GlBuffer::writeBytesAt(std::size_t offsetBytes, std::span<const std::byte> bytes) {
    bindAsArrayBuffer();
    gl.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsetBytes),
                       static_cast<GLsizeiptr>(bytes.size_bytes()), bytes.data());
}
