#pragma once

#include <qopengl.h>

class QOpenGLFunctions_3_3_Core;

// Owns one 2D texture object from construction to destruction. Needs the GL
// context of its function table current at both ends.
class GlTexture {
public:
    explicit GlTexture(QOpenGLFunctions_3_3_Core& gl);
    ~GlTexture();

    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Makes unit (GL_TEXTURE0 + n) active and binds the texture to it.
    void bind(GLenum unit);
    // Replaces the contents with tightly packed 8-bit RGBA rows, bottom row
    // first, sampled linearly without mipmaps and clamped at the edges.
    void uploadRgba(int width, int height, const unsigned char* pixels);

private:
    QOpenGLFunctions_3_3_Core& gl;
    GLuint id = 0;
};
