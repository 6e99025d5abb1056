#include "shaders/VertexArrayObject.h"

#include <QOpenGLFunctions_3_3_Core>

VertexArrayObject::VertexArrayObject(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {}

VertexArrayObject::~VertexArrayObject() {
    if (id != 0) {
        gl.glDeleteVertexArrays(1, &id);
    }
}

void VertexArrayObject::setup() {
    gl.glGenVertexArrays(1, &id);
    bind();
}

void VertexArrayObject::bind() { gl.glBindVertexArray(id); }

void VertexArrayObject::unBind() { gl.glBindVertexArray(0); }

GLuint VertexArrayObject::getVAO() const { return id; }
