/*
 * Compares the layout from packGlyphRows with sizes and offsets worked out by hand, then checks
 * that it returns no value when the glyphs cannot fit the side limit. Glyphs keep their input
 * order, and gaps of one texel lie between neighbours but not at the outer edges.
 */
#include "axes/GlyphRowPacking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PackingCase {
    const char* name;
    std::vector<glm::ivec2> sizes;
    int maxSide;
    int width, height;
    // One offset per entry of sizes, in the same order, empty glyphs included.
    std::vector<glm::ivec2> offsets;
};

class GlyphRowPackingCases : public testing::TestWithParam<PackingCase> {};

TEST_P(GlyphRowPackingCases, PlacesGlyphsInRowsWithAGapBetweenNeighbours) {
    const PackingCase& c = GetParam();
    const std::optional<GlyphRowPacking> packing = packGlyphRows(c.sizes, c.maxSide);
    // Stops the test here on an empty optional, which the lines below would dereference.
    ASSERT_TRUE(packing.has_value());
    EXPECT_EQ(packing->width, c.width);
    EXPECT_EQ(packing->height, c.height);
    EXPECT_EQ(packing->offsets, c.offsets);
}

// Rows start as wide as the square the glyphs and their gaps would fill:
// four 10 x 10 glyphs take 4 * 11 * 11 texels, a square of 22.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphRowPackingCases,
    testing::Values(PackingCase{"FourSquares", {{10, 10}, {10, 10}, {10, 10}, {10, 10}}, 1024, 21, 21,
                                {{0, 0}, {11, 0}, {0, 11}, {11, 11}}},
                    PackingCase{"RowAsTallAsItsTallestGlyph", {{4, 4}, {4, 12}, {4, 6}, {4, 6}}, 1024, 9, 19,
                                {{0, 0}, {5, 0}, {0, 13}, {5, 13}}},
                    PackingCase{"EmptyGlyphsTakeNoRoom", {{0, 0}, {10, 10}, {0, 7}, {10, 10}}, 1024, 10, 21,
                                {{0, 0}, {0, 0}, {0, 0}, {0, 11}}},
                    PackingCase{"WiderThanTheSquareGetsItsOwnRow", {{30, 2}, {3, 3}}, 1024, 30, 6,
                                {{0, 0}, {0, 3}}},
                    PackingCase{"WidenedRowsWhenTheSquareIsTooTall", {{9, 1}, {9, 1}, {9, 25}}, 28, 19, 27,
                                {{0, 0}, {10, 0}, {0, 2}}},
                    PackingCase{"NoGlyphs", {}, 1024, 0, 0, {}}),
    [](const testing::TestParamInfo<PackingCase>& info) { return std::string(info.param.name); });

TEST(GlyphRowPacking, RefusesGlyphsNoTextureOfTheLimitHolds) {
    EXPECT_FALSE(packGlyphRows({{40, 10}}, 32).has_value()) << "too wide";
    EXPECT_FALSE(packGlyphRows({{10, 40}}, 32).has_value()) << "too tall";
    // Three glyphs fill a row, 10 + 1 + 10 + 1 + 10 = 32, so twenty need seven rows, 7 * 10 + 6 =
    // 76 texels tall.
    EXPECT_FALSE(packGlyphRows(std::vector<glm::ivec2>(20, glm::ivec2(10, 10)), 32).has_value()) << "too many";
}

}  // namespace
