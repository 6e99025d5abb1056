/*
 * Creates 2D textures and fills them from bytes in client memory. Each write follows the same
 * path: bind to the active unit, drop the row alignment for the transfer, hand over the bytes,
 * unbind. Replacing the whole contents also sets the sampling state, while writeRed changes texels
 * only, so allocateClearedRed has to come before the first writeRed.
 */
#include "shaders/GlTexture.h"

#include <QOpenGLFunctions_3_3_Core>

#include <cstddef>
#include <vector>

namespace {

GLuint generatedTexture(QOpenGLFunctions_3_3_Core& gl) {
    GLuint id = 0;
    gl.glGenTextures(1, &id);
    return id;
}

void deleteTexture(QOpenGLFunctions_3_3_Core& gl, GLuint id) { gl.glDeleteTextures(1, &id); }

}  // namespace

// Generating only reserves the name; the first bind gives it its target, so one function serves 2D
// and buffer textures.
OwnedGlName utils_newTextureName(QOpenGLFunctions_3_3_Core& gl) {
    return OwnedGlName(gl, generatedTexture(gl), deleteTexture);
}

namespace {

// Rows of any width are read without padding while it lives; whatever
// alignment was set before applies again afterwards.
class TightlyPackedRows {
public:
    explicit TightlyPackedRows(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {
        gl.glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
        // With an alignment of 4, rows of 5 one-byte texels would be read 8 bytes apart, so the
        // second row would start 3 bytes late. The setting belongs to the context, not the
        // texture, hence the restore in the destructor.
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightlyPackedRows() { gl.glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment); }

    TightlyPackedRows(const TightlyPackedRows&) = delete;
    TightlyPackedRows& operator=(const TightlyPackedRows&) = delete;

private:
    QOpenGLFunctions_3_3_Core& gl;
    GLint previousAlignment = 4;
};

}  // namespace

GlTexture::GlTexture(QOpenGLFunctions_3_3_Core& gl) : name(utils_newTextureName(gl)) {}

GLuint GlTexture::getId() const { return name.id(); }

void GlTexture::bind(GLenum unit) {
    name.gl().glActiveTexture(unit);
    name.gl().glBindTexture(GL_TEXTURE_2D, name.id());
}

void GlTexture::unBind() { name.gl().glBindTexture(GL_TEXTURE_2D, 0); }

void GlTexture::uploadRgba(int width, int height, const unsigned char* pixels) {
    QOpenGLFunctions_3_3_Core& gl = name.gl();
    gl.glBindTexture(GL_TEXTURE_2D, name.id());
    {
        const TightlyPackedRows rows(gl);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    setLinearClampedSampling();
    unBind();
}

void GlTexture::allocateClearedRed(int width, int height) {
    QOpenGLFunctions_3_3_Core& gl = name.gl();
    gl.glBindTexture(GL_TEXTURE_2D, name.id());
    {
        const TightlyPackedRows rows(gl);
        // A null pointer would leave the texels undefined, so real zeros are passed. The casts
        // come before the product so that it is not computed in int.
        const std::vector<unsigned char> cleared(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                                 0);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, cleared.data());
    }
    setLinearClampedSampling();
    unBind();
}

void GlTexture::writeRed(int x, int y, int width, int height, const unsigned char* texels) {
    QOpenGLFunctions_3_3_Core& gl = name.gl();
    gl.glBindTexture(GL_TEXTURE_2D, name.id());
    {
        const TightlyPackedRows rows(gl);
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, texels);
    }
    unBind();
}

// Works on the bound texture, so it has to run before unBind.
void GlTexture::setLinearClampedSampling() {
    QOpenGLFunctions_3_3_Core& gl = name.gl();
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The default minification filter expects mipmaps; with only level 0 filled the texture would
    // be incomplete.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}
