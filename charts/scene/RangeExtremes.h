#pragma once

#include <utility>
#include <vector>

#include "core/StdPtrVector.h"

// Lowest and highest finite value over any index range of a per-index pair of
// bounds, without scanning the range: blocks of kBlock indices and every
// power-of-two multiple of them hold their extremes, so a query reads at most
// two partial blocks at the ends and two blocks per level between. Holds
// about count / kBlock · 4 floats beside the viewed bounds, which must stay
// alive and unchanged while it is used.
class RangeExtremes {
public:
    // A query scans at most two partial blocks, a few dozen points each, and
    // the blocks' extremes cost a thirty-second of the bounds' own floats.
    static constexpr int kBlock = 64;

    RangeExtremes() = default;
    RangeExtremes(const StdPtrVector<float>& minValues, const StdPtrVector<float>& maxValues);

    // The bounds changed from index firstChanged on, and may have grown (never
    // shrunk): takes the new views and recomputes only the blocks over the
    // changed indices and their parents, O(changed + log count).
    void update(const StdPtrVector<float>& minValues, const StdPtrVector<float>& maxValues, int firstChanged);

    // (min, max) of the finite values at indices [begin, end); (+inf, -inf)
    // when there is none, or no bounds were given. The range must lie within
    // the bounds.
    std::pair<float, float> minMax(int begin, int end) const;

private:
    // levels[0] per block, each next level per pair of the one below; NaN
    // for a block without a finite value.
    struct Level {
        std::vector<float> min;
        std::vector<float> max;
    };

    StdPtrVector<float> minValues;
    StdPtrVector<float> maxValues;
    std::vector<Level> levels;
};
