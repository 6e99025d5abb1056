/*
 * Generates a buffer name at construction, leaves its deletion to the OwnedGlName member and fills
 * the buffer through the array-buffer target. Each upload or write binds the buffer first and
 * leaves it bound, displacing the caller's array buffer. The upload and allocate calls set the
 * storage size; the write calls need storage that already exists.
 */
#include "shaders/GlBuffer.h"

#include <QOpenGLFunctions_3_3_Core>

namespace {

GLuint generatedBuffer(QOpenGLFunctions_3_3_Core& gl) {
    GLuint id = 0;
    gl.glGenBuffers(1, &id);
    return id;
}

void deleteBuffer(QOpenGLFunctions_3_3_Core& gl, GLuint id) { gl.glDeleteBuffers(1, &id); }

}  // namespace

GlBuffer::GlBuffer(QOpenGLFunctions_3_3_Core& gl) : name(gl, generatedBuffer(gl), deleteBuffer) {}

GLuint GlBuffer::getId() const { return name.id(); }

void GlBuffer::bindAsArrayBuffer() { name.gl().glBindBuffer(GL_ARRAY_BUFFER, name.id()); }

void GlBuffer::uploadStatic(std::span<const float> values) { uploadStaticBytes(std::as_bytes(values)); }

void GlBuffer::uploadStaticBytes(std::span<const std::byte> bytes) {
    bindAsArrayBuffer();
    name.gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size_bytes()), bytes.data(),
                           GL_STATIC_DRAW);
}

void GlBuffer::uploadDynamic(std::span<const float> values) {
    bindAsArrayBuffer();
    name.gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size_bytes()), values.data(),
                           GL_DYNAMIC_DRAW);
}

void GlBuffer::allocateStatic(std::size_t bytes) {
    bindAsArrayBuffer();
    // A null pointer reserves storage with undefined contents, so each part must be written before
    // it is drawn.
    name.gl().glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
}

void GlBuffer::writeAt(std::size_t offsetBytes, std::span<const float> values) {
    writeBytesAt(offsetBytes, std::as_bytes(values));
}

void GlBuffer::writeBytesAt(std::size_t offsetBytes, std::span<const std::byte> bytes) {
    bindAsArrayBuffer();
    // The offset counts bytes, so the third float is at 8. A range past the allocated size is a GL
    // error and writes nothing.
    name.gl().glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsetBytes),
                              static_cast<GLsizeiptr>(bytes.size_bytes()), bytes.data());
}
