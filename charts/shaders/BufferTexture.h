#pragma once

#include <qopengl.h>

#include "shaders/OwnedGlName.h"

class GlBuffer;
class QOpenGLFunctions_3_3_Core;

// A buffer texture over one GL buffer at a time, for a vertex shader that
// reads its records itself (texelFetch on a samplerBuffer at texture unit 0,
// the sampler's default): one texel of 1, 2 or 4 floats a record. Needs the
// GL context of its function table current.
class BufferTexture {
public:
    BufferTexture(QOpenGLFunctions_3_3_Core& gl, int texelFloats);

    // Texels the driver lets one buffer texture read, 0 for a record of a
    // size without a texel format (3 floats).
    long long largestTexels() const { return maxTexels; }
    // Makes unit 0 active and binds the texture to it over `buffer`.
    void bindOver(GlBuffer& buffer);
    // Leaves unit 0 with no buffer texture bound.
    void unBind();

private:
    QOpenGLFunctions_3_3_Core& gl;
    OwnedGlName name;
    GLenum format;
    long long maxTexels;
};
