/*
 * Keeps a pyramid of minima and maxima over two parallel arrays of bounds and answers range
 * queries from it. update stores the views, scans the changed blocks of raw values into the lowest
 * level, then folds pairs upward until a level has a single entry. minMax scans raw values only at
 * the ragged ends of a range and takes the whole blocks between from the levels, so views and
 * levels must describe the same data. Inside, NaN marks a side without a finite value; minMax
 * turns it into (+inf, -inf) on the way out.
 */
#include "scene/RangeExtremes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/NumberExtremes.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

constexpr float kInf = std::numeric_limits<float>::infinity();

// (min, max) of the finite values of lows[from, to) and highs[from, to),
// NaN for a side without one. Compares without branches on the data, so the
// compiler can take several values at a time: it runs over every point when
// a series is added.
std::pair<float, float> finiteExtremes(const float* lows, const float* highs, std::size_t from, std::size_t to) {
    // A finite value always beats these starting infinities, so one still in place after the loop
    // means that nothing finite was found.
    float min = kInf;
    float max = -kInf;
    for (std::size_t i = from; i < to; ++i) {
        const float low = lows[i];
        const float high = highs[i];
        // False for NaN and both infinities.
        min = std::fabs(low) < kInf && low < min ? low : min;
        max = std::fabs(high) < kInf && high > max ? high : max;
    }
    return {min == kInf ? kNaN : min, max == -kInf ? kNaN : max};
}

}  // namespace

RangeExtremes::RangeExtremes(const StdPtrVector<float>& minValues, const StdPtrVector<float>& maxValues) {
    update(minValues, maxValues, 0);
}

void RangeExtremes::update(const StdPtrVector<float>& newMinValues, const StdPtrVector<float>& newMaxValues,
                           int firstChanged) {
    minValues = newMinValues;
    maxValues = newMaxValues;
    const std::size_t count = minValues.size;
    // The levels stay as they are here; minMax checks the size of the view before it reads them.
    if (count == 0) {
        return;
    }
    if (levels.empty()) {
        levels.emplace_back();
    }
    Level& base = levels.front();
    const std::size_t blocks = (count + kBlock - 1) / kBlock;
    // The first new block, when nothing before it changed.
    std::size_t from = std::min(static_cast<std::size_t>(std::max(firstChanged, 0)) / kBlock, base.min.size());
    // With 200 points, three old blocks and firstChanged 130, from is 2 and blocks is 4: blocks 0
    // and 1 keep their extremes, block 2 is rescanned and block 3 is new, covering only indices
    // 192 to 199.
    base.min.resize(blocks);
    base.max.resize(blocks);
    for (std::size_t b = from; b < blocks; ++b) {
        const auto [min, max] = finiteExtremes(minValues.data, maxValues.data, b * kBlock,
                                               std::min(count, (b + 1) * kBlock));
        base.min[b] = min;
        base.max[b] = max;
    }
    // Five blocks give levels of 5, 3, 2 and 1 entries. The references below are taken after
    // emplace_back, which may move the levels; base must not be used from here on for the same
    // reason.
    for (std::size_t j = 0; levels[j].min.size() > 1; ++j) {
        if (j + 1 == levels.size()) {
            levels.emplace_back();
        }
        const Level& below = levels[j];
        Level& above = levels[j + 1];
        // Entry i below has its parent at i / 2. A level just added is empty, so the cap makes it
        // build from entry 0.
        from = std::min(from / 2, above.min.size());
        const std::size_t size = (below.min.size() + 1) / 2;
        above.min.resize(size);
        above.max.resize(size);
        for (std::size_t k = from; k < size; ++k) {
            // With an odd number of entries the last has no partner and is paired with itself: for
            // 5 entries and k = 2, right is 4, the same as 2 * k.
            const std::size_t right = std::min(2 * k + 1, below.min.size() - 1);
            above.min[k] = utils_lowerNumber(below.min[2 * k], below.min[right]);
            above.max[k] = utils_higherNumber(below.max[2 * k], below.max[right]);
        }
    }
}

std::pair<float, float> RangeExtremes::minMax(int begin, int end) const {
    if (minValues.size == 0) {
        return {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    }
    float min = kNaN;
    float max = kNaN;
    const auto scan = [&](int from, int to) {
        const auto [low, high] = finiteExtremes(minValues.data, maxValues.data, static_cast<std::size_t>(from),
                                                static_cast<std::size_t>(to));
        min = utils_lowerNumber(min, low);
        max = utils_higherNumber(max, high);
    };
    const int firstWhole = (begin + kBlock - 1) / kBlock;
    const int endWhole = end / kBlock;
    // Without a whole block inside, the rounded ends can lie outside the range: for [70, 100)
    // firstWhole is 2 and endWhole 1, and scanning up to index 128 would read past the end.
    if (firstWhole >= endWhole) {
        scan(begin, end);
    } else {
        // For [100, 400) this scans 100 to 127 and 384 to 399, leaving blocks 2 to 5. Level 0
        // takes nothing, as 2 and 6 are even; level 1 then takes entries 1 and 2, which cover
        // those four blocks.
        scan(begin, firstWhole * kBlock);
        scan(endWhole * kBlock, end);
        // Blocks [lo, hi) of each level, climbing while both ends are even.
        std::size_t lo = static_cast<std::size_t>(firstWhole);
        std::size_t hi = static_cast<std::size_t>(endWhole);
        for (const Level& level : levels) {
            if (lo >= hi) {
                break;
            }
            // An odd lo is the right half of its parent, which also covers the entry before the
            // range, so it has to be taken at this level.
            if (lo % 2 == 1) {
                min = utils_lowerNumber(min, level.min[lo]);
                max = utils_higherNumber(max, level.max[lo]);
                ++lo;
            }
            // hi is exclusive: when it is odd, the entry before it is a left half whose parent
            // reaches beyond the range.
            if (hi % 2 == 1) {
                --hi;
                min = utils_lowerNumber(min, level.min[hi]);
                max = utils_higherNumber(max, level.max[hi]);
            }
            lo /= 2;
            hi /= 2;
        }
    }
    if (std::isnan(min)) {
        return {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    }
    return {min, max};
}
