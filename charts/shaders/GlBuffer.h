#pragma once

#include <qopengl.h>

class QOpenGLFunctions_3_3_Core;

// Owns one GL buffer object from construction to destruction. Needs the GL
// context of its function table current at both ends.
class GlBuffer {
public:
    explicit GlBuffer(QOpenGLFunctions_3_3_Core& gl);
    ~GlBuffer();

    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    GLuint getId() const;

private:
    QOpenGLFunctions_3_3_Core& gl;
    GLuint id = 0;
};
