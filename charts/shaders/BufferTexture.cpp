/*
 * Lets a shader read a GL buffer as an array of texels: the constructor settles the texel format
 * and the driver's limit once, and bindOver points the one texture name at whichever buffer is
 * read next.
 */
#include "shaders/BufferTexture.h"

#include <QOpenGLFunctions_3_3_Core>

#include "shaders/GlBuffer.h"
#include "shaders/GlTexture.h"

namespace {

// A record of three floats has no buffer texture format in GL 3.3.
GLenum texelFormat(int texelFloats) {
    switch (texelFloats) {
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

BufferTexture::BufferTexture(QOpenGLFunctions_3_3_Core& gl, int texelFloats)
    : gl(gl),
      name(utils_newTextureName(gl)),
      format(texelFormat(texelFloats)),
      maxTexels(format == GL_NONE ? 0 : largestBufferTexture(gl)) {}

void BufferTexture::bindOver(GlBuffer& buffer) {
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_BUFFER, name.id());
    // Acts on the texture bound to the active unit, so both calls above must come first.
    gl.glTexBuffer(GL_TEXTURE_BUFFER, format, buffer.getId());
}

void BufferTexture::unBind() { gl.glBindTexture(GL_TEXTURE_BUFFER, 0); }
