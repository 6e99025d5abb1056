/*
 * Checks the search for the newest finite point of a series that grows or has its last point
 * rewritten. A case keeps one NewestValueIndex through its steps, so every search can build on
 * what the earlier ones remembered. The predicate counts its calls, which lets the test bound the
 * work as well as check the answer. A separate test shrinks the series under the same index.
 */
#include "overlays/NewestValueIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A series as it grows: each step appends points or replaces the newest one,
// and the search then finds the newest point with a value.
struct Step {
    std::vector<float> appended;
    std::optional<float> newestReplacedBy;
    std::optional<int> expected;
};

// Expected results are indices into the series, and nullopt stands for a series with no finite
// point.
struct SearchCase {
    const char* name;
    std::vector<float> initial;
    std::optional<int> expected;
    std::vector<Step> steps;
};

class NewestValueSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(NewestValueSearch, FindsTheNewestFinitePointAfterEveryChange) {
    const SearchCase& c = GetParam();
    std::vector<float> series = c.initial;
    NewestValueIndex index;
    int reads = 0;
    // The lambda holds the series by reference and so sees every later step. at() throws on an
    // index outside the series, so a search that reads too far fails the test.
    const auto hasValue = [&series, &reads](int i) {
        ++reads;
        return std::isfinite(series.at(static_cast<std::size_t>(i)));
    };
    EXPECT_EQ(index.find(static_cast<int>(series.size()), hasValue), c.expected) << "first search";
    for (std::size_t s = 0; s < c.steps.size(); ++s) {
        const Step& step = c.steps[s];
        series.insert(series.end(), step.appended.begin(), step.appended.end());
        // Replacement comes after the append and needs a series that is not empty, because back()
        // on an empty vector is undefined.
        if (step.newestReplacedBy) {
            series.back() = *step.newestReplacedBy;
        }
        // Each step gets its own budget. In TrailingNaNAreSkipped one NaN is appended to four
        // points: walking back from index 4 to the 2.0 at index 1 takes four reads, but only 1 + 2
        // = 3 are allowed, so the index has to remember its earlier result.
        reads = 0;
        EXPECT_EQ(index.find(static_cast<int>(series.size()), hasValue), step.expected) << "after step " << s;
        // Only the points that can have changed are read again.
        EXPECT_LE(reads, static_cast<int>(step.appended.size()) + 2) << "after step " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Overlays, NewestValueSearch,
    testing::Values(
        SearchCase{"Empty", {}, std::nullopt, {{{1.0f}, std::nullopt, 0}}},
        SearchCase{"OnePoint", {3.0f}, 0, {{{}, kNaN, std::nullopt}, {{}, 4.0f, 0}}},
        SearchCase{"AllNaN", {kNaN, kNaN, kNaN}, std::nullopt, {{{kNaN}, std::nullopt, std::nullopt}}},
        SearchCase{"TrailingNaNAreSkipped", {1.0f, 2.0f, kNaN, kNaN}, 1, {{{kNaN}, std::nullopt, 1}}},
        SearchCase{"AppendedPointsTakeOver", {1.0f, 2.0f}, 1, {{{5.0f, 6.0f}, std::nullopt, 3}, {{kNaN}, std::nullopt, 3}}},
        SearchCase{"ANewestPointThatLosesItsValue", {1.0f, 2.0f, 3.0f}, 2,
                   {{{}, kNaN, 1}, {{}, 7.0f, 2}, {{}, kNaN, 1}}},
        SearchCase{"AReplacedPointSettlesWhenAnotherFollows", {1.0f, 2.0f}, 1,
                   {{{}, 8.0f, 1}, {{kNaN}, std::nullopt, 1}, {{}, 9.0f, 2}, {{kNaN, kNaN}, std::nullopt, 2}}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(NewestValueSearch, AShorterSeriesStartsOver) {
    std::vector<float> series{1.0f, 2.0f, 3.0f};
    NewestValueIndex index;
    const auto hasValue = [&series](int i) { return std::isfinite(series.at(static_cast<std::size_t>(i))); };
    EXPECT_EQ(index.find(3, hasValue), 2);
    // The remembered index 2 no longer exists in a series of two, so the search must drop it and
    // read from scratch.
    series = {kNaN, 5.0f};
    EXPECT_EQ(index.find(2, hasValue), 1);
    series = {kNaN, kNaN};
    EXPECT_EQ(index.find(2, hasValue), std::nullopt);
}

}  // namespace
