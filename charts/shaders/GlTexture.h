#pragma once

#include <qopengl.h>

#include "shaders/OwnedGlName.h"

class QOpenGLFunctions_3_3_Core;

// A new texture object of any target, deleted with its holder.
OwnedGlName utils_newTextureName(QOpenGLFunctions_3_3_Core& gl);

// Owns one 2D texture object from construction to destruction. Move-only: a
// moved-from texture owns nothing (id 0). Every write binds the texture to the
// active unit and leaves that unit with no texture bound; the contents are
// sampled linearly without mipmaps and clamped at the edges. Needs the GL
// context of its function table current at both ends.
class GlTexture {
public:
    explicit GlTexture(QOpenGLFunctions_3_3_Core& gl);

    GlTexture(GlTexture&&) noexcept = default;
    GlTexture& operator=(GlTexture&&) noexcept = default;

    GLuint getId() const;
    // Makes unit (GL_TEXTURE0 + n) active and binds the texture to it.
    void bind(GLenum unit);
    // Leaves the active unit with no texture bound.
    void unBind();
    // Replaces the contents with tightly packed 8-bit RGBA rows, bottom row first.
    void uploadRgba(int width, int height, const unsigned char* pixels);
    // Replaces the contents with one 8-bit channel (red) of zeros, to be
    // filled part by part with writeRed.
    void allocateClearedRed(int width, int height);
    // Writes tightly packed 8-bit rows of one channel into the rectangle of
    // width x height texels whose first texel is (x, y).
    void writeRed(int x, int y, int width, int height, const unsigned char* texels);

private:
    void setLinearClampedSampling();

    OwnedGlName name;
};
