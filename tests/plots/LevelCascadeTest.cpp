#include "plots/LevelCascade.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plots/BucketSummaries.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every level a cascade hands on, as the floats the GPU would get.
struct CollectedLevels {
    // Indexed by level; the records of a level follow one another, two floats for an envelope or
    // bar bucket and four for a candle bucket.
    std::vector<std::vector<float>> floats;

    template <typename Summary>
    void operator()(int level, const Summary& summary) {
        if (static_cast<int>(floats.size()) <= level) {
            floats.resize(static_cast<std::size_t>(level) + 1);
        }
        for (float f : summary.floats()) {
            floats[static_cast<std::size_t>(level)].push_back(f);
        }
    }
};

// Summary appears in no parameter, so callers must name it; Raw is deduced and turns one value
// into the summary of a single point.
template <typename Summary, typename Raw>
CollectedLevels cascade(const std::vector<float>& values, Raw toSummary) {
    CollectedLevels levels;
    const int count = static_cast<int>(values.size());
    LevelCascade<Summary, CollectedLevels> builder(utils_levelCount(count), levels);
    for (float v : values) {
        builder.add(toSummary(v));
    }
    builder.finish();
    return levels;
}

CollectedLevels envelopes(const std::vector<float>& values) {
    return cascade<EnvelopeSummary>(values, EnvelopeSummary::fromValue);
}

// NaN-aware element match: a bucket of gaps must stay NaN, not become a number.
MATCHER_P(FloatsOrNaN, expected, "") {
    if (arg.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < arg.size(); ++i) {
        // NaN compares unequal even to itself, so a pair of NaNs needs its own test; a NaN against
        // a number still fails.
        if (!(arg[i] == expected[i] || (std::isnan(arg[i]) && std::isnan(expected[i])))) {
            return false;
        }
    }
    return true;
}

struct LevelCountCase {
    int count;
    int levels;
    int lastLevelBuckets;
};

class LevelCounts : public testing::TestWithParam<LevelCountCase> {};

TEST_P(LevelCounts, EveryLevelNarrowerThanTheSeries) {
    const LevelCountCase& c = GetParam();
    EXPECT_EQ(utils_levelCount(c.count), c.levels);
    // Without levels there is no last one, and the index would be -1.
    if (c.levels > 0) {
        EXPECT_EQ(utils_bucketCount(c.count, c.levels - 1), c.lastLevelBuckets);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelCounts,
                         testing::Values(LevelCountCase{1, 0, 0},        // one point: raw only
                                         LevelCountCase{4, 0, 0},        // one bucket's worth
                                         LevelCountCase{5, 1, 2},        // ragged second bucket
                                         LevelCountCase{100, 5, 2},      // 4, 8, 16, 32, 64
                                         LevelCountCase{1 << 20, 18, 2},
                                         LevelCountCase{std::numeric_limits<int>::max(), 29, 2}));

TEST(LevelCascade, CandlesTakeFirstOpenLastCloseAndTheExtremesSkippingGaps) {
    // Nine candles with a gap first and eighth: on level 1 bucket 0 holds the
    // first eight, bucket 1 the ninth alone; level 0 splits bucket 0 in halves.
    const std::vector<std::array<float, 4>> ohlc{
        {kNaN, 5, 1, 2}, {10, 12, 9, 11}, {11, 20, 10, 12}, {12, 13, 3, 12},
        {12, 14, 11, 13}, {13, 14, 12, 13}, {13, 15, 12, 14}, {14, 99, 0, kNaN}, {7, 8, 6, 7}};
    CollectedLevels levels;
    LevelCascade<CandleSummary, CollectedLevels> builder(utils_levelCount(9), levels);
    for (const auto& c : ohlc) {
        builder.add(CandleSummary::fromCandle(c[0], c[1], c[2], c[3]));
    }
    builder.finish();
    // Records are open, close, low, high.
    ASSERT_EQ(levels.floats.size(), 2u);
    EXPECT_THAT(levels.floats[0], ElementsAre(10, 12, 3, 20, 12, 14, 11, 15, 7, 7, 6, 8));
    EXPECT_THAT(levels.floats[1], ElementsAre(10, 14, 3, 20, 7, 7, 6, 8));
}

TEST(LevelCascade, ABucketOfGapsDrawsNothing) {
    std::vector<float> values(16, kNaN);
    values[3] = 4.0f;
    const CollectedLevels levels = envelopes(values);
    ASSERT_EQ(levels.floats.size(), 2u);
    EXPECT_THAT(levels.floats[0], FloatsOrNaN(std::vector<float>{4, 4, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}));
    EXPECT_THAT(levels.floats[1], FloatsOrNaN(std::vector<float>{4, 4, kNaN, kNaN}));
}

TEST(LevelCascade, EnvelopeKeepsTheExtremesInTheOrderTheyOccur) {
    // Level 1, bucket 0: a one-point spike up after a dip; bucket 1: a spike
    // down first. Level 0 halves each: a dip after its first point, then a
    // spike up after it.
    const std::vector<float> values{1, 0, 1, 1, 1, 9, 1, 1, 1, -5, 1, 1, 1, 1, 2, 1};
    const CollectedLevels levels = envelopes(values);
    ASSERT_EQ(levels.floats.size(), 2u);
    EXPECT_THAT(levels.floats[0], ElementsAre(1, 0, 1, 9, 1, -5, 1, 2));
    EXPECT_THAT(levels.floats[1], ElementsAre(0, 9, -5, 2));
}

TEST(LevelCascade, FlatDataGivesFlatBucketsOnEveryLevel) {
    const CollectedLevels levels = envelopes(std::vector<float>(100, 3.0f));
    ASSERT_EQ(levels.floats.size(), 5u);
    for (std::size_t level = 0; level < levels.floats.size(); ++level) {
        const auto buckets = static_cast<std::size_t>(utils_bucketCount(100, static_cast<int>(level)));
        EXPECT_THAT(levels.floats[level], ElementsAreArray(std::vector<float>(2 * buckets, 3.0f))) << level;
    }
}

TEST(LevelCascade, EachLevelEqualsAggregatingTheRawPointsDirectly) {
    // 77 points: every level has a ragged last bucket.
    std::vector<float> values;
    for (int i = 0; i < 77; ++i) {
        values.push_back(static_cast<float>((i * 37) % 23) - 11.0f);
    }
    const CollectedLevels levels = envelopes(values);
    for (std::size_t level = 0; level < levels.floats.size(); ++level) {
        const int width = utils_bucketWidth(static_cast<int>(level));
        std::vector<float> expected;
        for (int start = 0; start < 77; start += width) {
            EnvelopeSummary bucket = EnvelopeSummary::fromValue(values[start]);
            for (int i = start + 1; i < std::min(start + width, 77); ++i) {
                // The earlier part must be the first argument, as a record keeps its extremes in
                // order of occurrence. This folds raw points one by one, so a level built from
                // finer buckets has to agree with it.
                bucket = EnvelopeSummary::merge(bucket, EnvelopeSummary::fromValue(values[i]));
            }
            expected.insert(expected.end(), {bucket.first, bucket.second});
        }
        EXPECT_THAT(levels.floats[level], ElementsAreArray(expected)) << level;
    }
}

TEST(LevelCascade, BarsKeepTheFarthestValueOnEachSideOfTheBase) {
    const float base = 2.0f;
    // Level 1: bucket 0 both sides, bucket 1 above only (the base itself
    // counts as above). Level 0: both sides twice, then above only twice.
    const std::vector<float> values{3, 1, 7, -4, kNaN, 2, 5, 0, 2, 2, 4, 3, 2, 9, 2, 2};
    const CollectedLevels levels =
        cascade<BarSummary>(values, [base](float v) { return BarSummary::fromValue(v, base); });
    ASSERT_EQ(levels.floats.size(), 2u);
    EXPECT_THAT(levels.floats[0], FloatsOrNaN(std::vector<float>{-4, 7, 0, 5, kNaN, 4, kNaN, 9}));
    EXPECT_THAT(levels.floats[1], FloatsOrNaN(std::vector<float>{-4, 7, kNaN, 9}));
}

// Buckets made for a window of a level from the points alone: the same
// floats as the cascade's buckets there, for ranges at the series' start, in
// its middle (off every wider bucket's edge), at its ragged end and over the
// whole level, on a walk with gaps, one-point spikes and infinities.
struct WindowCase {
    int level;
    int first;
    int end;
};

class LevelWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(LevelWindows, EqualTheCascadesBucketsThere) {
    constexpr int kCount = 1'003;
    std::vector<float> values(kCount);
    for (int i = 0; i < kCount; ++i) {
        values[static_cast<std::size_t>(i)] = i % 97 == 5    ? kNaN
                                              : i % 131 == 9 ? std::numeric_limits<float>::infinity()
                                              : i % 53 == 0  ? 1e6f
                                                             : std::sin(0.05f * static_cast<float>(i)) * 10.0f;
    }
    const WindowCase window = GetParam();
    const int end = window.end < 0 ? utils_bucketCount(kCount, window.level) : window.end;
    const auto summaryAt = [&values](int i) { return EnvelopeSummary::fromValue(values[static_cast<std::size_t>(i)]); };
    std::vector<float> made;
    for (const EnvelopeSummary& bucket : utils_levelBuckets<EnvelopeSummary>(window.level, window.first, end, kCount,
                                                                             summaryAt)) {
        made.insert(made.end(), {bucket.first, bucket.second});
    }
    const CollectedLevels built = envelopes(values);
    const std::vector<float>& level = built.floats[static_cast<std::size_t>(window.level)];
    const std::vector<float> there(level.begin() + 2 * window.first, level.begin() + 2 * end);
    EXPECT_THAT(made, FloatsOrNaN(there));
}

INSTANTIATE_TEST_SUITE_P(Ranges, LevelWindows,
                         testing::Values(WindowCase{0, 0, 1}, WindowCase{0, 0, -1}, WindowCase{0, 37, 91},
                                         WindowCase{0, 240, -1}, WindowCase{1, 5, 6}, WindowCase{1, 13, 77},
                                         WindowCase{1, 100, -1}, WindowCase{2, 0, -1}, WindowCase{2, 3, 29},
                                         WindowCase{2, 62, -1}, WindowCase{5, 1, 7}, WindowCase{7, 0, -1}));

}  // namespace
