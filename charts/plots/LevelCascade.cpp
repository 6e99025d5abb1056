/*
 * Works out how many detail levels, and how many buckets in each, a series of a given length has.
 */
#include "plots/LevelCascade.h"

namespace {

// The widest bucket, 8 << 27 = 2^30, still fits an int.
constexpr int kMaxLevels = 28;

}  // namespace

int utils_levelCount(int count) {
    int levels = 0;
    while (levels < kMaxLevels && utils_bucketWidth(levels) < count) {
        ++levels;
    }
    return levels;
}

int utils_bucketCount(int count, int level) {
    const long long width = utils_bucketWidth(level);
    // Rounds up for the ragged last bucket: 20 points at width 8 give (20 + 7) / 8 = 3.
    return static_cast<int>((count + width - 1) / width);
}
