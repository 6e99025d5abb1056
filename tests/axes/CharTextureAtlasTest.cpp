/*
 * Checks a CharTextureAtlas on a live GL context from two sides: the glyph records in its
 * characters map, and the texture behind them, read back through GL queries. Each test has its own
 * context, created before the atlas, so the atlas is destroyed while the context still exists. The
 * parametrised tests repeat over a few fonts and sizes; the others look at large sizes, texture
 * units, bad input and the substitute glyph. The texture's size and texels are read after
 * activateAndBind, because GL answers for the texture bound on the active unit.
 */
#include "axes/CharTextureAtlas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shaders/GlTexture.h"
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
    // Must stay below context: members are initialised in declaration order, and this one calls
    // into it.
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_P(CharTextureAtlasTest, PacksEverySevenBitGlyphApartInsideOneTexture) {
    const AtlasCase& c = GetParam();
    CharTextureAtlas atlas(gl, GL_TEXTURE0, c.font, c.pixelSize);
    ASSERT_EQ(atlas.characters.size(), 128u);

    std::vector<const Character*> inked;
    for (const auto& [code, glyph] : atlas.characters) {
        // Glyphs without a bitmap own no texels, so bounds and overlap mean nothing for them.
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            EXPECT_GE(glyph.atlasOffsetX, 0) << int(code);
            EXPECT_GE(glyph.atlasOffsetY, 0) << int(code);
            EXPECT_LE(static_cast<unsigned int>(glyph.atlasOffsetX + glyph.size.x), atlas.atlasWidth) << int(code);
            EXPECT_LE(static_cast<unsigned int>(glyph.atlasOffsetY + glyph.size.y), atlas.atlasHeight) << int(code);
            inked.push_back(&glyph);
        }
    }
    // Codes 33 to 126 make 94.
    EXPECT_GE(inked.size(), 94u) << "the printable codes but the space, at least";
    for (std::size_t i = 0; i < inked.size(); ++i) {
        for (std::size_t j = i + 1; j < inked.size(); ++j) {
            const Character& a = *inked[i];
            const Character& b = *inked[j];
            // The strict comparisons ask for at least one free texel between neighbours: a glyph
            // at 0 that is 10 wide covers 0 to 9, so the next may start at 11 but not at 10. A gap
            // along one axis is enough.
            const bool apart = a.atlasOffsetX + a.size.x < b.atlasOffsetX || b.atlasOffsetX + b.size.x < a.atlasOffsetX ||
                               a.atlasOffsetY + a.size.y < b.atlasOffsetY || b.atlasOffsetY + b.size.y < a.atlasOffsetY;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " touch";
        }
    }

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

// The largest font size the public calls take (500) on a screen of device
// pixel ratio 2: one row of glyphs would be far wider than any GL texture.
TEST(CharTextureAtlas, HoldsTheLargestFontAtDoubleDensityInsideTheTextureLimit) {
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
    GLint maxSide = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const int pixelSize = 1000;
    // The skip returns from the test, so no atlas is built under a smaller limit.
    if (maxSide < 8192) {
        GTEST_SKIP() << "the driver allows textures of " << maxSide << " texels only";
    }
    CharTextureAtlas atlas(gl, GL_TEXTURE0, Font::Arial, pixelSize);
    EXPECT_LE(atlas.atlasWidth, static_cast<unsigned int>(maxSide));
    EXPECT_LE(atlas.atlasHeight, static_cast<unsigned int>(maxSide));
    const Character& one = atlas.characters.at('1');
    EXPECT_GT(one.size.y, pixelSize / 2) << "drawn at the size asked for";

    // The digit's texels hold its ink: the middle of its stem is opaque.
    std::vector<unsigned char> texels(static_cast<std::size_t>(atlas.atlasWidth) * atlas.atlasHeight);
    atlas.activateAndBind();
    GLint previousAlignment = 4;
    gl.glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    // With the default alignment of 4, GL pads each row to a multiple of four bytes: a width of
    // 4097 would take 4100 bytes a row, overrun the buffer and shift every index computed below.
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    gl.glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    atlas.unBind();
    int opaqueInRow = 0;
    const int row = one.atlasOffsetY + one.size.y / 2;
    for (int x = one.atlasOffsetX; x < one.atlasOffsetX + one.size.x; ++x) {
        // The comparison adds 0 or 1, so this counts texels; the threshold of 200 out of 255
        // leaves out the faint, smoothed edges.
        opaqueInRow += texels[static_cast<std::size_t>(row) * atlas.atlasWidth + x] > 200;
    }
    // At 1000 pixels the stem must be more than 50 texels wide.
    EXPECT_GT(opaqueInRow, pixelSize / 20) << "the stem of the one";
}

TEST_P(CharTextureAtlasTest, GlyphMetricsFollowThePixelSize) {
    const AtlasCase& c = GetParam();
    CharTextureAtlas atlas(gl, GL_TEXTURE0, c.font, c.pixelSize);
    const Character one = atlas.characters.at('1');
    EXPECT_EQ(atlas.digitHeight, one.size.y);
    // Digits stand on the baseline and are most of the pixel size tall.
    EXPECT_GT(one.size.y, c.pixelSize / 2);
    EXPECT_LE(one.size.y, c.pixelSize);
    // A top that lies exactly the glyph's height above the baseline puts its bottom row on the
    // baseline.
    EXPECT_EQ(one.bearing.y, one.size.y);
    // A space has no bitmap but moves the pen.
    const Character space = atlas.characters.at(' ');
    EXPECT_EQ(space.size.x, 0);
    // Advances are in 64ths of a pixel, so the shift demands at least one whole pixel: 63 would
    // give 0.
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
    // The loop ends when c reaches 127, the last value a signed char holds, so the increment never
    // overflows.
    for (char c = ' '; c < 127; ++c) {
        EXPECT_EQ(atlas.characters.at(c).advance, advance) << c;
    }
}

TEST(CharTextureAtlas, EveryGlyphNamesTheTextureBoundOnTheAtlasUnit) {
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
    // GL reports the binding of the active unit only, so the lambda has to switch units, and it
    // leaves the queried one active.
    const auto bound = [&gl](GLenum unit) {
        GLint texture = 0;
        gl.glActiveTexture(unit);
        gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        return static_cast<GLuint>(texture);
    };
    GlTexture elsewhere(gl);
    elsewhere.bind(GL_TEXTURE0);
    // Lives outside the block so that the name can still be tested once the atlas is gone.
    GLuint atlasTexture = 0;
    {
        CharTextureAtlas atlas(gl, GL_TEXTURE3, Font::Arial, 12);
        EXPECT_EQ(bound(GL_TEXTURE0), elsewhere.getId()) << "building the atlas unbound another unit";

        // Makes another unit active on purpose, so that the check below shows activateAndBind
        // switching to unit 3 itself.
        gl.glActiveTexture(GL_TEXTURE0);
        atlas.activateAndBind();
        GLint activeUnit = 0;
        gl.glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        EXPECT_EQ(activeUnit, GL_TEXTURE3);
        atlasTexture = bound(GL_TEXTURE3);
        // Without this, the check after the block would also pass for a name that never was a
        // texture.
        ASSERT_TRUE(gl.glIsTexture(atlasTexture));
        for (const auto& [code, glyph] : atlas.characters) {
            EXPECT_EQ(glyph.textureId, atlasTexture) << int(code);
        }
        atlas.unBind();
        EXPECT_EQ(bound(GL_TEXTURE3), 0u);
    }
    EXPECT_FALSE(gl.glIsTexture(atlasTexture)) << "the atlas left its texture behind";
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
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
    // Lies above 127, outside the 128 codes the atlas holds.
    const char missing = static_cast<char>(0xC3);
    testing::internal::CaptureStderr();
    const Character substitute = atlas.getCharacter(missing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Cannot find the character '") + missing +
                                                          "' in the atlas.\n");
    EXPECT_EQ(substitute.atlasOffsetX, atlas.characters.at('?').atlasOffsetX);

    // The second capture shows that neither a character the atlas has nor glyphOrSubstitute, even
    // for a missing one, writes a message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(atlas.getCharacter('7').atlasOffsetX, atlas.characters.at('7').atlasOffsetX);
    // Comparing addresses proves that the stored entry itself is returned, not a copy.
    EXPECT_EQ(&atlas.glyphOrSubstitute(missing), &atlas.characters.at('?'));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
