#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Levels of detail of one series: level k groups the points into buckets of
// utils_bucketWidth(k) consecutive points, bucket b holding the points
// [b · width, (b + 1) · width). Buckets sit at fixed multiples of the index, so
// a bucket never changes as the view pans; the last bucket of a level holds
// whatever points are left.

// Points per bucket of level k: doubling from the first level on. The first
// level starts at 4 points: where fewer share a device-pixel column the raw
// points are drawn, and from 4 on a bucket no wider than a pixel draws in
// their place for a quarter of their cost or less. The levels together hold
// at most count / 2 buckets.
constexpr int kFirstLevelBucketWidth = 4;
constexpr int utils_bucketWidth(int level) { return kFirstLevelBucketWidth << level; }

// How many levels a series of count points has: every level whose buckets
// are narrower than the series.
int utils_levelCount(int count);

// Buckets of a level, the last one ragged.
int utils_bucketCount(int count, int level);

// Bucket `bucket` of the level above `below`: its two buckets merged, or the
// last one alone where `below` ends on an odd bucket.
template <typename Summary>
Summary utils_bucketAbove(const std::vector<Summary>& below, int bucket) {
    const auto left = static_cast<std::size_t>(2 * bucket);
    return left + 1 < below.size() ? Summary::merge(below[left], below[left + 1]) : below[left];
}

// Buckets [first, end) of level `level` of a series of count points, from the
// points themselves: each first-level bucket merges its points in order and
// each level above merges pairs of the one below, as LevelCascade and
// GrowingLevels do, so the buckets equal theirs bit for bit. Reads
// (end - first) · utils_bucketWidth(level) points; summaryAt(i) gives point i
// as a Summary. first < end <= utils_bucketCount(count, level).
template <typename Summary, typename SummaryAt>
std::vector<Summary> utils_levelBuckets(int level, int first, int end, int count, const SummaryAt& summaryAt) {
    const long long width = utils_bucketWidth(level);
    const int firstPoint = static_cast<int>(first * width);
    const int endPoint = static_cast<int>(std::min<long long>(count, end * width));
    std::vector<Summary> buckets;
    buckets.reserve(static_cast<std::size_t>((endPoint - firstPoint + kFirstLevelBucketWidth - 1) /
                                             kFirstLevelBucketWidth));
    for (int i = firstPoint; i < endPoint; i += kFirstLevelBucketWidth) {
        Summary bucket = summaryAt(i);
        for (int j = i + 1; j < std::min(endPoint, i + kFirstLevelBucketWidth); ++j) {
            bucket = Summary::merge(bucket, summaryAt(j));
        }
        buckets.push_back(bucket);
    }
    // Pairs from the range's first bucket on, which starts a pair at every
    // level below: only the series' last bucket can be left alone.
    for (int k = 0; k < level; ++k) {
        std::vector<Summary> above((buckets.size() + 1) / 2);
        for (std::size_t b = 0; b < above.size(); ++b) {
            above[b] = utils_bucketAbove(buckets, static_cast<int>(b));
        }
        buckets = std::move(above);
    }
    return buckets;
}

// Builds every level in one pass over the points, in order, keeping only one
// partial bucket per level: each finished bucket goes to the sink as
// sink(level, summary) and into the bucket above it. O(points) in all.
// Summary has a static merge(earlier, later) (see BucketSummaries.h).
template <typename Summary, typename Sink>
class LevelCascade {
public:
    LevelCascade(int levelCount, Sink& sink)
        : sink(sink), partial(static_cast<std::size_t>(levelCount)), parts(static_cast<std::size_t>(levelCount), 0) {}

    void add(const Summary& point) {
        if (!partial.empty()) {
            take(0, point, kFirstLevelBucketWidth);
        }
    }

    // Hands on the ragged last bucket of each level, lowest level first, so
    // that each reaches the level above before that one is handed on.
    void finish() {
        for (std::size_t level = 0; level < partial.size(); ++level) {
            if (parts[level] > 0) {
                complete(level);
            }
        }
    }

private:
    void take(std::size_t level, const Summary& part, int partsPerBucket) {
        partial[level] = parts[level] == 0 ? part : Summary::merge(partial[level], part);
        if (++parts[level] == partsPerBucket) {
            complete(level);
        }
    }

    void complete(std::size_t level) {
        const Summary done = partial[level];
        parts[level] = 0;
        sink(static_cast<int>(level), done);
        if (level + 1 < partial.size()) {
            take(level + 1, done, 2);
        }
    }

    Sink& sink;
    std::vector<Summary> partial;
    std::vector<int> parts;
};
