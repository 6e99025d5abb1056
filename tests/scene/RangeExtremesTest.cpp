/*
 * Checks RangeExtremes by comparing it with slower answers that are easy to trust. One test builds
 * it once and compares many half-open ranges with a plain scan. Another covers data with no finite
 * value, empty ranges and a default-constructed object. The parameterised test keeps one object
 * alive through a changing sequence, updates it after each round, and expects the same answers as
 * an object built anew from the same data.
 */
#include "scene/RangeExtremes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/LiveSequence.h"

namespace {

using testing::Pair;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Reference answer for [begin, end). Starting from +inf and -inf makes a range without finite
// values return that inverted pair. Lows and highs are filtered separately, so an index whose low
// is NaN still contributes its high.
std::pair<float, float> scanned(const std::vector<float>& lows, const std::vector<float>& highs, int begin, int end) {
    float min = kInf;
    float max = -kInf;
    for (int i = begin; i < end; ++i) {
        if (std::isfinite(lows[i])) {
            min = std::min(min, lows[i]);
        }
        if (std::isfinite(highs[i])) {
            max = std::max(max, highs[i]);
        }
    }
    return {min, max};
}

TEST(RangeExtremes, EveryRangeMatchesAScanOfItsFiniteValues) {
    // 1000 indices: a ragged last block, gaps and infinities scattered over it.
    std::vector<float> lows;
    std::vector<float> highs;
    for (int i = 0; i < 1000; ++i) {
        // 1009 is prime and does not divide 7919, so the 1000 values are all different and jump
        // about: index 0 gives 0, index 1 gives 856.
        const float v = static_cast<float>((i * 7919) % 1009);
        lows.push_back(i % 97 == 5 ? kNaN : v);
        highs.push_back(i % 89 == 3 ? kInf : v + 1.0f);
    }
    const RangeExtremes extremes({lows.data(), lows.size()}, {highs.data(), highs.size()});
    for (int begin = 0; begin <= 1000; begin += 13) {
        for (int end = begin; end <= 1000; end += 29) {
            ASSERT_EQ(extremes.minMax(begin, end), scanned(lows, highs, begin, end)) << begin << " " << end;
        }
        // Steps of 29 usually miss 1000, so the range up to the very end is checked separately for
        // each begin.
        ASSERT_EQ(extremes.minMax(begin, 1000), scanned(lows, highs, begin, 1000)) << begin;
    }
}

TEST(RangeExtremes, OnlyGapsOrNothingHaveNoExtent) {
    const std::vector<float> gaps(100, kNaN);
    const RangeExtremes extremes({gaps.data(), gaps.size()}, {gaps.data(), gaps.size()});
    EXPECT_THAT(extremes.minMax(0, 100), Pair(kInf, -kInf));
    EXPECT_THAT(extremes.minMax(3, 3), Pair(kInf, -kInf));
    const RangeExtremes empty;
    EXPECT_THAT(empty.minMax(0, 0), Pair(kInf, -kInf));
}

class RangeExtremesSequence : public testing::TestWithParam<LiveSequenceCase> {};

// Every range a check reads: the whole series, its newest end, and random ones.
std::vector<std::pair<int, int>> probedRanges(int count, std::mt19937& random) {
    // The last range holds just the newest index, so count has to be at least 1.
    std::vector<std::pair<int, int>> ranges{{0, count}, {std::max(0, count - 40), count}, {count - 1, count}};
    // Both bounds are inclusive: count is a valid end, and two equal draws give an empty range.
    std::uniform_int_distribution<int> index(0, count);
    for (int i = 0; i < 60; ++i) {
        const int a = index(random);
        const int b = index(random);
        ranges.emplace_back(std::min(a, b), std::max(a, b));
    }
    return ranges;
}

TEST_P(RangeExtremesSequence, FollowingChangesAnswersAsABuildFromScratch) {
    LiveSequence sequence(GetParam());
    // Reads pointers and sizes anew at each call, because a vector that grows may move its
    // storage.
    const auto views = [&sequence] {
        return std::pair{StdPtrVector<float>{sequence.lows.data(), sequence.lows.size()},
                         StdPtrVector<float>{sequence.highs.data(), sequence.highs.size()}};
    };
    RangeExtremes following(views().first, views().second);
    std::mt19937 random(GetParam().seed);
    for (int round = 0; round < GetParam().rounds; ++round) {
        const int firstChanged = sequence.round();
        const auto [lows, highs] = views();
        // The update gets the new views together with the first index the round touched, and has
        // to answer correctly for the whole series from that.
        following.update(lows, highs, firstChanged);
        const RangeExtremes rebuilt(lows, highs);
        for (const auto& [begin, end] : probedRanges(static_cast<int>(lows.size), random)) {
            ASSERT_EQ(following.minMax(begin, end), rebuilt.minMax(begin, end))
                << "round " << round << ", range [" << begin << ", " << end << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Feeds, RangeExtremesSequence, testing::ValuesIn(kLiveSequenceCases),
                         [](const testing::TestParamInfo<LiveSequenceCase>& info) { return info.param.name; });

}  // namespace
