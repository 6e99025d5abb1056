/*
 * Writes a small block into a cleared one-channel texture and reads the whole texture back, once
 * for each unpack alignment a caller may have set. It also checks that the write restores that
 * alignment and leaves no texture bound, then looks at the format, filters and wrapping.
 */
#include "shaders/GlTexture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/GlTestContext.h"

namespace {

// The unpack alignment callers had set before a write: the write ignores it
// for its own rows and leaves it as it was.
class GlTextureTest : public testing::TestWithParam<GLint> {
protected:
    // Reads from the texture bound to the active unit, so the texture under test has to be bound
    // first.
    GLint parameter(GLenum name) {
        GLint value = 0;
        gl.glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_P(GlTextureTest, WritesTightRowsOfOneChannelIntoAClearedTexture) {
    constexpr int kWidth = 5;
    constexpr int kHeight = 3;
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, GetParam());
    GlTexture texture(gl);
    texture.allocateClearedRed(kWidth, kHeight);
    // Three texels a row: any alignment but 1 would pad them.
    const std::array<unsigned char, 6> block{11, 12, 13, 21, 22, 23};
    // With an alignment of 4, GL would look for the second row at byte 4 and read 22 where 21
    // belongs, then run past the six bytes.
    texture.writeRed(1, 1, 3, 2, block.data());

    GLint unpackAlignment = 0;
    gl.glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    EXPECT_EQ(unpackAlignment, GetParam());
    GLint bound = -1;
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "a write leaves the active unit unbound";

    texture.bind(GL_TEXTURE0);
    // Filled with 0xff so that the zeros expected around the block have to come from the texture.
    std::vector<unsigned char> texels(kWidth * kHeight, 0xff);
    // Rows of 5 bytes would be padded to 8 under the default alignment of 4, which would overrun
    // the 15 bytes of the vector.
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_THAT(texels, testing::ElementsAre(0, 0, 0, 0, 0,     //
                                             0, 11, 12, 13, 0,  //
                                             0, 21, 22, 23, 0));
    GLint format = 0;
    gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RED);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    texture.unBind();
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(UnpackAlignments, GlTextureTest, testing::Values(1, 2, 4, 8));

}  // namespace
