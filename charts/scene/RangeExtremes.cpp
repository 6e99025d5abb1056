#include "scene/RangeExtremes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A NaN stands for "no value" and never wins.
float lower(float a, float b) { return std::fmin(a, b); }
float higher(float a, float b) { return std::fmax(a, b); }
float finiteOrNaN(float v) { return std::isfinite(v) ? v : kNaN; }

}  // namespace

RangeExtremes::RangeExtremes(const StdPtrVector<float>& minValues, const StdPtrVector<float>& maxValues)
    : minValues(minValues), maxValues(maxValues) {
    const std::size_t count = minValues.size;
    if (count == 0) {
        return;
    }
    Level base;
    const std::size_t blocks = (count + kBlock - 1) / kBlock;
    base.min.assign(blocks, kNaN);
    base.max.assign(blocks, kNaN);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t b = i / kBlock;
        base.min[b] = lower(base.min[b], finiteOrNaN(minValues.data[i]));
        base.max[b] = higher(base.max[b], finiteOrNaN(maxValues.data[i]));
    }
    levels.push_back(std::move(base));
    while (levels.back().min.size() > 1) {
        const Level& below = levels.back();
        const std::size_t size = (below.min.size() + 1) / 2;
        Level above;
        above.min.resize(size);
        above.max.resize(size);
        for (std::size_t j = 0; j < size; ++j) {
            const std::size_t right = std::min(2 * j + 1, below.min.size() - 1);
            above.min[j] = lower(below.min[2 * j], below.min[right]);
            above.max[j] = higher(below.max[2 * j], below.max[right]);
        }
        levels.push_back(std::move(above));
    }
}

std::pair<float, float> RangeExtremes::minMax(int begin, int end) const {
    float min = kNaN;
    float max = kNaN;
    const auto scan = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            min = lower(min, finiteOrNaN(minValues.data[i]));
            max = higher(max, finiteOrNaN(maxValues.data[i]));
        }
    };
    const int firstWhole = (begin + kBlock - 1) / kBlock;
    const int endWhole = end / kBlock;
    if (firstWhole >= endWhole) {
        scan(begin, end);
    } else {
        scan(begin, firstWhole * kBlock);
        scan(endWhole * kBlock, end);
        // Blocks [lo, hi) of each level, climbing while both ends are even.
        std::size_t lo = static_cast<std::size_t>(firstWhole);
        std::size_t hi = static_cast<std::size_t>(endWhole);
        for (const Level& level : levels) {
            if (lo >= hi) {
                break;
            }
            if (lo % 2 == 1) {
                min = lower(min, level.min[lo]);
                max = higher(max, level.max[lo]);
                ++lo;
            }
            if (hi % 2 == 1) {
                --hi;
                min = lower(min, level.min[hi]);
                max = higher(max, level.max[hi]);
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
