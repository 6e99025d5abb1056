#include "axes/CharTextureAtlas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/GlTestContext.h"

namespace {

struct AtlasCase {
    const char* name;
    Font font;
    int pixelSize;
};

class CharTextureAtlasTest : public testing::TestWithParam<AtlasCase> {
protected:
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_P(CharTextureAtlasTest, PacksEverySevenBitGlyphSideBySideInOneTexture) {
    const AtlasCase& c = GetParam();
    CharTextureAtlas atlas(gl, GL_TEXTURE0, c.font, c.pixelSize);
    ASSERT_EQ(atlas.characters.size(), 128u);

    int expectedOffset = 0;
    int tallest = 0;
    for (const auto& [code, glyph] : atlas.characters) {
        EXPECT_EQ(glyph.atlasOffsetX, expectedOffset) << int(code);
        expectedOffset += glyph.size.x;
        tallest = std::max(tallest, glyph.size.y);
    }
    EXPECT_EQ(atlas.atlasWidth, static_cast<unsigned int>(expectedOffset));
    EXPECT_EQ(atlas.atlasHeight, static_cast<unsigned int>(tallest));
    const Character& last = atlas.characters.at(127);
    EXPECT_EQ(static_cast<unsigned int>(last.atlasOffsetX + last.size.x), atlas.atlasWidth);

    atlas.activateAndBind();
    GLint width = 0;
    GLint height = 0;
    gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    gl.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, static_cast<GLint>(atlas.atlasWidth));
    EXPECT_EQ(height, static_cast<GLint>(atlas.atlasHeight));
    atlas.unBind();
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(CharTextureAtlasTest, GlyphMetricsFollowThePixelSize) {
    const AtlasCase& c = GetParam();
    CharTextureAtlas atlas(gl, GL_TEXTURE0, c.font, c.pixelSize);
    const Character one = atlas.characters.at('1');
    EXPECT_EQ(atlas.digitHeight, one.size.y);
    // Digits stand on the baseline and are most of the pixel size tall.
    EXPECT_GT(one.size.y, c.pixelSize / 2);
    EXPECT_LE(one.size.y, c.pixelSize);
    EXPECT_EQ(one.bearing.y, one.size.y);
    // A space has no bitmap but moves the pen.
    const Character space = atlas.characters.at(' ');
    EXPECT_EQ(space.size.x, 0);
    EXPECT_GT(space.advance >> 6, 0u);
    EXPECT_EQ(one.textureId, space.textureId);
}

INSTANTIATE_TEST_SUITE_P(Fonts, CharTextureAtlasTest,
                         testing::Values(AtlasCase{"Arial12", Font::Arial, 12}, AtlasCase{"Consola12", Font::Consola, 12},
                                         AtlasCase{"Arial24", Font::Arial, 24}),
                         [](const testing::TestParamInfo<AtlasCase>& info) { return std::string(info.param.name); });

TEST(CharTextureAtlas, MonospacedFontAdvancesEveryPrintableGlyphEqually) {
    GlTestContext context;
    CharTextureAtlas atlas(context.gl(), GL_TEXTURE0, Font::Consola, 16);
    const unsigned int advance = atlas.characters.at('0').advance;
    for (char c = ' '; c < 127; ++c) {
        EXPECT_EQ(atlas.characters.at(c).advance, advance) << c;
    }
}

TEST(CharTextureAtlas, RefusesAnUnknownFont) {
    GlTestContext context;
    try {
        CharTextureAtlas atlas(context.gl(), GL_TEXTURE0, static_cast<Font>(2), 12);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid font.");
    }
}

TEST(CharTextureAtlas, ReportsACharacterItLacksAndGivesTheSubstitute) {
    GlTestContext context;
    const CharTextureAtlas atlas(context.gl(), GL_TEXTURE0, Font::Arial, 12);
    const char missing = static_cast<char>(0xC3);
    testing::internal::CaptureStderr();
    const Character substitute = atlas.getCharacter(missing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Cannot find the character '") + missing +
                                                          "' in the atlas.\n");
    EXPECT_EQ(substitute.atlasOffsetX, atlas.characters.at('?').atlasOffsetX);

    testing::internal::CaptureStderr();
    EXPECT_EQ(atlas.getCharacter('7').atlasOffsetX, atlas.characters.at('7').atlasOffsetX);
    EXPECT_EQ(&atlas.glyphOrSubstitute(missing), &atlas.characters.at('?'));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
