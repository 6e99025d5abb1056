/*
 * Checks the layout of the tag that marks a series' last value: the rows it takes in the band, its
 * text colour and the dotted line. Placement works in whole pixel rows counted from the band's
 * bottom and yields nothing when the view or value is unusable or the band too short. The dotted
 * line arrives as a flat list of triangle corners, which a helper turns back into covered columns
 * so that the patterns can be compared directly.
 */
#include "overlays/LastValueTagLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. It must
// therefore stay in the namespace of the placement type, outside the unnamed one below.
void PrintTo(const LastValueTagPlacement& p, std::ostream* os) {
    *os << "{bottomRow " << p.bottomRow << ", height " << p.height << ", valueRow "
        << (p.valueRow ? std::to_string(*p.valueRow) : "none") << "}";
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A band of 100 rows showing 0 to 10 (ten rows per unit) and a tag 12 rows tall.
struct PlacementCase {
    const char* name;
    double value;
    double bottom, top;
    int bandRows;
    // Empty means no tag at all. A placement without a value row is a tag pinned to an edge
    // because its value is out of view.
    std::optional<LastValueTagPlacement> expected;
};

class TagPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(TagPlacement, CentresOnTheValueAndStaysInsideTheBand) {
    const PlacementCase& c = GetParam();
    const std::optional<LastValueTagPlacement> placed = utils_lastValueTagPlacement(c.value, c.bottom, c.top,
                                                                                    c.bandRows, 12);
    EXPECT_EQ(placed, c.expected);
    // Checked apart from the expected values, so a wrongly written case cannot accept a tag that
    // sticks out of its band.
    if (placed) {
        EXPECT_GE(placed->bottomRow, 0);
        EXPECT_LE(placed->bottomRow + placed->height, c.bandRows);
    }
}

// 5.05 falls in row 50, and a tag of 12 rows centred there starts at 50 - 6 = 44. 9.95 falls in
// row 99, where the start would be 93, so it is pushed down to 100 - 12 = 88. The top edge itself
// counts as the last row, 99. For 1e300 in a view 1e-300 high the row would overflow even a
// double, so it must not be converted to an int first.
INSTANTIATE_TEST_SUITE_P(
    Overlays, TagPlacement,
    testing::Values(
        PlacementCase{"InTheMiddle", 5.05, 0.0, 10.0, 100, LastValueTagPlacement{44, 12, 50}},
        PlacementCase{"NearTheTopIsPushedDown", 9.95, 0.0, 10.0, 100, LastValueTagPlacement{88, 12, 99}},
        PlacementCase{"AtTheTopEdge", 10.0, 0.0, 10.0, 100, LastValueTagPlacement{88, 12, 99}},
        PlacementCase{"AtTheBottomEdge", 0.0, 0.0, 10.0, 100, LastValueTagPlacement{0, 12, 0}},
        PlacementCase{"AboveTheViewIsPinnedToTheTopWithoutALine", 25.0, 0.0, 10.0, 100,
                      LastValueTagPlacement{88, 12, std::nullopt}},
        PlacementCase{"BelowTheViewIsPinnedToTheBottom", -3.0, 0.0, 10.0, 100,
                      LastValueTagPlacement{0, 12, std::nullopt}},
        PlacementCase{"FarBeyondAnIntOfRows", 1e300, 0.0, 1e-300, 100, LastValueTagPlacement{88, 12, std::nullopt}},
        PlacementCase{"ABandExactlyAsTallAsTheTag", 0.5, 0.0, 1.0, 12, LastValueTagPlacement{0, 12, 6}},
        PlacementCase{"ABandShorterThanTheTag", 0.5, 0.0, 1.0, 11, std::nullopt},
        PlacementCase{"NaNValue", kNaN, 0.0, 10.0, 100, std::nullopt},
        PlacementCase{"InfiniteValue", kInf, 0.0, 10.0, 100, std::nullopt},
        PlacementCase{"EmptyView", 5.0, 5.0, 5.0, 100, std::nullopt},
        PlacementCase{"InvertedView", 5.0, 10.0, 0.0, 100, std::nullopt},
        PlacementCase{"ViewOfNaN", 5.0, kNaN, 10.0, 100, std::nullopt}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

struct TextColorCase {
    const char* name;
    glm::vec4 fill;
    glm::vec4 expected;
};

class TagTextColor : public testing::TestWithParam<TextColorCase> {};

TEST_P(TagTextColor, ContrastsWithTheFill) { EXPECT_EQ(utils_tagTextColor(GetParam().fill), GetParam().expected); }

const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// One strong channel does not make a fill light: red at 0.8 with little green and blue still takes
// white text.
INSTANTIATE_TEST_SUITE_P(
    Overlays, TagTextColor,
    testing::Values(TextColorCase{"DarkRed", {0.8f, 0.1f, 0.1f, 1.0f}, kWhite},
                    TextColorCase{"TradingGreen", {0.15f, 0.65f, 0.6f, 1.0f}, kWhite},
                    TextColorCase{"Yellow", {1.0f, 0.9f, 0.1f, 1.0f}, kBlack},
                    TextColorCase{"White", {1.0f, 1.0f, 1.0f, 1.0f}, kBlack},
                    TextColorCase{"Black", {0.0f, 0.0f, 0.0f, 1.0f}, kWhite}),
    [](const testing::TestParamInfo<TextColorCase>& info) { return std::string(info.param.name); });

// Columns covered by the dots, from the quads' lower edges.
std::vector<int> dottedColumns(const std::vector<float>& corners) {
    std::vector<int> columns;
    // A quad is 12 floats: two triangles of three x, y corners each. The first corner gives the
    // left edge and the second the right.
    for (std::size_t q = 0; q + 12 <= corners.size(); q += 12) {
        EXPECT_EQ(corners[q + 1], 0.0f);
        EXPECT_EQ(corners[q + 9], 1.0f) << "one pixel tall";
        // The right edge is exclusive: a quad from 4 to 6 covers columns 4 and 5.
        for (int x = static_cast<int>(corners[q]); x < static_cast<int>(corners[q + 2]); ++x) {
            columns.push_back(x);
        }
    }
    return columns;
}

// The arguments are columns, dot length and gap length. With 11 columns the last one falls in a
// gap; with 9 the last dot is cut to a single column. A gap of 0 gives an unbroken line.
TEST(DottedLine, AlternatesDotsAndGapsAndEndsWithTheLine) {
    EXPECT_THAT(dottedColumns(utils_dottedLineQuads(11, 2, 2)), testing::ElementsAre(0, 1, 4, 5, 8, 9));
    EXPECT_THAT(dottedColumns(utils_dottedLineQuads(9, 2, 2)), testing::ElementsAre(0, 1, 4, 5, 8));
    EXPECT_THAT(dottedColumns(utils_dottedLineQuads(5, 1, 0)), testing::ElementsAre(0, 1, 2, 3, 4));
}

TEST(DottedLine, NothingForNoColumnsOrNoDots) {
    EXPECT_TRUE(utils_dottedLineQuads(0, 2, 2).empty());
    // A negative count must be treated like zero, not turned into a huge unsigned size.
    EXPECT_TRUE(utils_dottedLineQuads(-5, 2, 2).empty());
    EXPECT_TRUE(utils_dottedLineQuads(10, 0, 2).empty());
}

}  // namespace
