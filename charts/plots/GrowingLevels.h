#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "plots/LevelCascade.h"

// The levels of detail of a series that grows and whose newest points change,
// kept on the CPU so that a change recomputes only the buckets above it: the
// changed points' level-0 buckets, then each changed bucket's parent, level by
// level. Appending or changing k points costs O(k + log count). Buckets are
// those of LevelCascade and merged in the same order, so the result equals a
// build from scratch bit for bit. Remembers, per level, the first bucket
// changed since the last markSent(), so only the changed tail is copied on.
template <typename Summary>
class GrowingLevels {
public:
    // Points [firstChanged, count) are new or changed since the last update;
    // summaryAt(i) gives point i as a Summary. count never shrinks.
    template <typename SummaryAt>
    void update(int count, int firstChanged, SummaryAt summaryAt) {
        const auto wanted = static_cast<std::size_t>(utils_levelCount(count));
        if (levels.size() < wanted) {
            levels.resize(wanted);
            unsent.resize(wanted, 0);
        }
        int changedFrom = firstChanged / kFirstLevelBucketWidth;
        for (std::size_t level = 0; level < levels.size(); ++level) {
            std::vector<Summary>& buckets = levels[level];
            // A level that did not exist yet is all new.
            changedFrom = std::min(changedFrom, static_cast<int>(buckets.size()));
            const int bucketCount = utils_bucketCount(count, static_cast<int>(level));
            buckets.resize(static_cast<std::size_t>(bucketCount));
            for (int b = changedFrom; b < bucketCount; ++b) {
                buckets[static_cast<std::size_t>(b)] =
                    level == 0 ? fromPoints(b, count, summaryAt) : utils_bucketAbove(levels[level - 1], b);
            }
            unsent[level] = std::min(unsent[level], changedFrom);
            changedFrom /= 2;
        }
    }

    int levelCount() const { return static_cast<int>(levels.size()); }
    const std::vector<Summary>& level(int k) const { return levels[static_cast<std::size_t>(k)]; }
    // First bucket of level k changed since the last markSent().
    int firstUnsent(int k) const { return unsent[static_cast<std::size_t>(k)]; }
    void markSent() {
        for (std::size_t level = 0; level < levels.size(); ++level) {
            unsent[level] = static_cast<int>(levels[level].size());
        }
    }

private:
    template <typename SummaryAt>
    static Summary fromPoints(int bucket, int count, SummaryAt& summaryAt) {
        const int first = bucket * kFirstLevelBucketWidth;
        const int end = std::min(count, first + kFirstLevelBucketWidth);
        Summary summary = summaryAt(first);
        for (int i = first + 1; i < end; ++i) {
            summary = Summary::merge(summary, summaryAt(i));
        }
        return summary;
    }

    std::vector<std::vector<Summary>> levels;
    std::vector<int> unsent;
};
