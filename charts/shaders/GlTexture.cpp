#include "shaders/GlTexture.h"

#include <QOpenGLFunctions_3_3_Core>

GlTexture::GlTexture(QOpenGLFunctions_3_3_Core& gl) : gl(gl) { gl.glGenTextures(1, &id); }

GlTexture::~GlTexture() {
    if (id != 0) {
        gl.glDeleteTextures(1, &id);
    }
}

void GlTexture::bind(GLenum unit) {
    gl.glActiveTexture(unit);
    gl.glBindTexture(GL_TEXTURE_2D, id);
}

void GlTexture::uploadRgba(int width, int height, const unsigned char* pixels) {
    gl.glBindTexture(GL_TEXTURE_2D, id);
    GLint previousAlignment = 4;
    gl.glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
}
