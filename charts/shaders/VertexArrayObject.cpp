/*
 * Generates one vertex array name on construction and hands it to OwnedGlName together with the
 * function that deletes it.
 */
#include "shaders/VertexArrayObject.h"

#include <QOpenGLFunctions_3_3_Core>

namespace {

GLuint generatedVertexArray(QOpenGLFunctions_3_3_Core& gl) {
    GLuint id = 0;
    gl.glGenVertexArrays(1, &id);
    return id;
}

void deleteVertexArray(QOpenGLFunctions_3_3_Core& gl, GLuint id) { gl.glDeleteVertexArrays(1, &id); }

}  // namespace

VertexArrayObject::VertexArrayObject(QOpenGLFunctions_3_3_Core& gl)
    : name(gl, generatedVertexArray(gl), deleteVertexArray) {}

void VertexArrayObject::bind() { name.gl().glBindVertexArray(name.id()); }

// Binding 0 clears whichever vertex array is current, even if it is another object's.
void VertexArrayObject::unBind() { name.gl().glBindVertexArray(0); }

GLuint VertexArrayObject::getVAO() const { return name.id(); }
