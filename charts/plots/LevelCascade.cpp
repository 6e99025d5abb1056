/*
 * Works out how many detail levels a series has and how many buckets each level holds.
 */
#include "plots/LevelCascade.h"

#include <bit>

namespace {

// Levels up to the widest bucket an int holds, 2^30.
constexpr int kMaxLevels = 31 - std::countr_zero(static_cast<unsigned>(kFirstLevelBucketWidth));
static_assert(utils_bucketWidth(kMaxLevels - 1) == 1 << 30);

}  // namespace

int utils_levelCount(int count) {
    int levels = 0;
    // 17 points get 3 levels, of widths 4, 8 and 16; 4 points or fewer get none.
    while (levels < kMaxLevels && utils_bucketWidth(levels) < count) {
        ++levels;
    }
    return levels;
}

int utils_bucketCount(int count, int level) {
    // Wide arithmetic keeps the rounding up from overflowing; 10 points at width 4 make 3 buckets.
    const long long width = utils_bucketWidth(level);
    return static_cast<int>((count + width - 1) / width);
}
