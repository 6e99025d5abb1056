#include "shaders/GlBuffer.h"

#include <QOpenGLFunctions_3_3_Core>

GlBuffer::GlBuffer(QOpenGLFunctions_3_3_Core& gl) : gl(gl) { gl.glGenBuffers(1, &id); }

GlBuffer::~GlBuffer() { gl.glDeleteBuffers(1, &id); }

GLuint GlBuffer::getId() const { return id; }
