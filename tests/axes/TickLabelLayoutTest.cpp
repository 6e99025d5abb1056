#include "axes/TickLabelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "axes/CharTextureAtlas.h"
#include "support/GlTestContext.h"

namespace {

constexpr int kFloats = TickLabelLayout::kFloatsPerVertex;
constexpr int kGlyphFloats = kFloats * TickLabelLayout::kVerticesPerGlyph;

struct Extent {
    float left;
    float right;
    float bottom;
    float top;
};

// The pixel rectangle covered by the quads of one label.
Extent extentOf(const std::vector<float>& vertices, float labelIndex) {
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    for (std::size_t v = 0; v < vertices.size(); v += kFloats) {
        if (vertices[v + 2] != labelIndex) {
            continue;
        }
        e.left = std::min(e.left, vertices[v]);
        e.right = std::max(e.right, vertices[v]);
        e.bottom = std::min(e.bottom, vertices[v + 1]);
        e.top = std::max(e.top, vertices[v + 1]);
    }
    return e;
}

class TickLabelLayoutTest : public testing::Test {
protected:
    GlTestContext context;
    CharTextureAtlas atlas{context.gl(), GL_TEXTURE0, Font::Arial, 14};
};

TEST_F(TickLabelLayoutTest, PlacesEachLabelAgainstItsAnchor) {
    struct Case {
        LabelPlacement placement;
        int halfWidthsLeftOfAnchor;  // of the label's inked width
        float top;                   // of the digits, from the anchor
    };
    const int digitHeight = atlas.digitHeight;
    for (const Case& c : {Case{LabelPlacement::CentredBelow, 1, 0.0f},
                          Case{LabelPlacement::RightOfAnchor, 0, float(digitHeight - digitHeight / 2)},
                          Case{LabelPlacement::LeftOfAnchor, 2, float(digitHeight - digitHeight / 2)}}) {
        for (const std::string label : {"1", "12.75", "-3048.5"}) {
            const Extent e = extentOf(TickLabelLayout(atlas, c.placement).vertices({label}), 0.0f);
            const float width = e.right - e.left;
            EXPECT_NEAR(e.left, -width * c.halfWidthsLeftOfAnchor / 2.0f, 1.0f) << label;
            EXPECT_NEAR(e.top, c.top, 1.0f) << label;  // round digits overshoot by a pixel
        }
    }
}

TEST_F(TickLabelLayoutTest, EmptyLabelsKeepTheirIndexSoTheRestStayOnTheirTicks) {
    const std::vector<float> vertices =
        TickLabelLayout(atlas, LabelPlacement::CentredBelow).vertices({"1", "", "22", ""});
    ASSERT_EQ(vertices.size(), 3u * kGlyphFloats);
    for (std::size_t glyph = 0; glyph < 3; ++glyph) {
        for (int v = 0; v < TickLabelLayout::kVerticesPerGlyph; ++v) {
            EXPECT_EQ(vertices[glyph * kGlyphFloats + v * kFloats + 2], glyph == 0 ? 0.0f : 2.0f);
        }
    }
}

TEST_F(TickLabelLayoutTest, SpacesMoveThePenWithoutAQuad) {
    const TickLabelLayout layout(atlas, LabelPlacement::RightOfAnchor);
    const std::vector<float> together = layout.vertices({"11"});
    const std::vector<float> apart = layout.vertices({"1 1"});
    ASSERT_EQ(together.size(), apart.size());
    const float space = static_cast<float>(atlas.characters.at(' ').advance >> 6);
    EXPECT_EQ(apart[kGlyphFloats] - together[kGlyphFloats], space);
}

TEST_F(TickLabelLayoutTest, QuadsSampleTheirGlyphsTexelsEdgeToEdge) {
    const std::vector<float> vertices =
        TickLabelLayout(atlas, LabelPlacement::RightOfAnchor).vertices({"7", std::string(1, char(0xE9))});
    ASSERT_EQ(vertices.size(), 2u * kGlyphFloats);
    // The byte without a glyph is drawn as the substitute.
    for (const auto& [glyph, c] : {std::pair{0, '7'}, std::pair{1, '?'}}) {
        const Character& expected = atlas.characters.at(c);
        const float* quad = &vertices[glyph * kGlyphFloats];
        const float width = static_cast<float>(atlas.atlasWidth);
        // Bottom-left, then top-right two vertices later.
        EXPECT_FLOAT_EQ(quad[3], expected.atlasOffsetX / width);
        const float height = static_cast<float>(atlas.atlasHeight);
        EXPECT_FLOAT_EQ(quad[4], (expected.atlasOffsetY + expected.size.y) / height);
        EXPECT_FLOAT_EQ(quad[2 * kFloats + 3], (expected.atlasOffsetX + expected.size.x) / width);
        EXPECT_FLOAT_EQ(quad[2 * kFloats + 4], expected.atlasOffsetY / height);
        EXPECT_EQ(quad[2 * kFloats] - quad[0], expected.size.x);
        EXPECT_EQ(quad[2 * kFloats + 1] - quad[1], expected.size.y);
    }
}

// A label so long that its pen passes the range of int: the glyph after the
// spaces still lands where the advances put it, and a centred label still
// straddles its anchor.
TEST_F(TickLabelLayoutTest, PenPositionsBeyondTheRangeOfIntStayExact) {
    // The largest font: the fewest spaces that carry the pen past the range.
    const CharTextureAtlas large(context.gl(), GL_TEXTURE0, Font::Arial, 500);
    const long long space = large.characters.at(' ').advance >> 6;
    ASSERT_GT(space, 0);
    const long long spaces = (1LL << 31) / space + 1;
    const std::string label = std::string(static_cast<std::size_t>(spaces), ' ') + "1";
    const double expectedLeft = static_cast<double>(spaces * space + large.characters.at('1').bearing.x);

    // One glyph: its first vertex is its bottom-left corner.
    const std::vector<float> pen = TickLabelLayout(large, LabelPlacement::PenBelowAnchor).vertices({label});
    ASSERT_EQ(pen.size(), static_cast<std::size_t>(kGlyphFloats));
    EXPECT_NEAR(pen[0], expectedLeft, expectedLeft * 1e-6);

    const Extent centred = extentOf(TickLabelLayout(large, LabelPlacement::CentredBelow).vertices({label}), 0.0f);
    EXPECT_LT(centred.left, 0.0f);
    EXPECT_GT(centred.right, 0.0f);
}

}  // namespace
