/*
 * Feeds a live series to GrowingLevels round by round and compares its levels, bit for bit, with
 * those a LevelCascade builds from the same points in one pass. Both sides are flattened to one
 * list of floats per level before the comparison. A separate test changes a single point and
 * checks which buckets are then reported as unsent.
 */
#include "plots/GrowingLevels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plots/BucketSummaries.h"
#include "support/LiveSequence.h"

namespace {

// The levels the one-pass build makes from scratch, as floats.
struct Collected {
    std::vector<std::vector<float>> floats;

    void operator()(int level, const CandleSummary& summary) {
        if (static_cast<int>(floats.size()) <= level) {
            floats.resize(static_cast<std::size_t>(level) + 1);
        }
        for (float f : summary.floats()) {
            floats[static_cast<std::size_t>(level)].push_back(f);
        }
    }
};

// Candles whose open and close sit at the low and high, so a gap is a gap in all four.
CandleSummary candleAt(const LiveSequence& s, int i) {
    return CandleSummary::fromCandle(s.lows[i], s.highs[i], s.lows[i], s.highs[i]);
}

// Gives the reference result: the candles go through the cascade once, in index order, and
// finish() runs before the floats are read, since the last bucket of a level may be only partly
// filled.
std::vector<std::vector<float>> rebuilt(const LiveSequence& s) {
    Collected collected;
    const int count = static_cast<int>(s.lows.size());
    const int levels = utils_levelCount(count);
    collected.floats.resize(static_cast<std::size_t>(levels));
    LevelCascade<CandleSummary, Collected> cascade(levels, collected);
    for (int i = 0; i < count; ++i) {
        cascade.add(candleAt(s, i));
    }
    cascade.finish();
    return collected.floats;
}

std::vector<std::vector<float>> floatsOf(const GrowingLevels<CandleSummary>& levels) {
    std::vector<std::vector<float>> floats(static_cast<std::size_t>(levels.levelCount()));
    for (int k = 0; k < levels.levelCount(); ++k) {
        for (const CandleSummary& bucket : levels.level(k)) {
            for (float f : bucket.floats()) {
                floats[static_cast<std::size_t>(k)].push_back(f);
            }
        }
    }
    return floats;
}

// Bit for bit, so that a gap (NaN) must stay a gap.
bool sameBits(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Comparing with == would reject every gap, as NaN differs from itself. Bytes match for
        // equal gaps, but also tell 0 from -0. The size check comes first so that memcmp stays
        // within both lists.
        if (a[k].size() != b[k].size() || std::memcmp(a[k].data(), b[k].data(), a[k].size() * sizeof(float)) != 0) {
            return false;
        }
    }
    return true;
}

class GrowingLevelsSequence : public testing::TestWithParam<LiveSequenceCase> {};

TEST_P(GrowingLevelsSequence, EqualsABuildFromScratchAfterEveryRound) {
    LiveSequence sequence(GetParam());
    GrowingLevels<CandleSummary> levels;
    // Holds the sequence by reference, so the same function reads the new values after each round.
    const auto summaryAt = [&sequence](int i) { return candleAt(sequence, i); };
    levels.update(static_cast<int>(sequence.lows.size()), 0, summaryAt);
    ASSERT_TRUE(sameBits(floatsOf(levels), rebuilt(sequence)));
    for (int round = 0; round < GetParam().rounds; ++round) {
        // Must run before the size is read below, because round() changes the sequence.
        const int firstChanged = sequence.round();
        levels.update(static_cast<int>(sequence.lows.size()), firstChanged, summaryAt);
        ASSERT_TRUE(sameBits(floatsOf(levels), rebuilt(sequence)))
            << "round " << round << ", " << sequence.lows.size() << " points";
    }
}

INSTANTIATE_TEST_SUITE_P(Feeds, GrowingLevelsSequence, testing::ValuesIn(kLiveSequenceCases),
                         [](const testing::TestParamInfo<LiveSequenceCase>& info) { return info.param.name; });

TEST(GrowingLevels, OnlyTheBucketsAboveAChangeAreLeftToSend) {
    std::vector<float> values(1000, 1.0f);
    GrowingLevels<EnvelopeSummary> levels;
    const auto summaryAt = [&values](int i) { return EnvelopeSummary::fromValue(values[i]); };
    levels.update(1000, 0, summaryAt);
    levels.markSent();
    values.back() = 5.0f;
    levels.update(1000, 999, summaryAt);
    for (int k = 0; k < levels.levelCount(); ++k) {
        // Point 999 lies in the last bucket at every width: bucket 124 of 0 to 124 when buckets
        // hold 8 points, bucket 1 of 0 to 1 when they hold 512.
        EXPECT_EQ(levels.firstUnsent(k), static_cast<int>(levels.level(k).size()) - 1) << "level " << k;
    }
}

}  // namespace
