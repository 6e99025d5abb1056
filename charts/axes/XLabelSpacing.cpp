/*
 * Works out how many ticks apart labels must stand and clears the ones in between.
 */
#include "axes/XLabelSpacing.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this every label but one is blank anyway.
constexpr double kMaxStride = 1e6;

}  // namespace

int utils_xLabelStride(double widestLabelPx, double gapPx, double tickSpacingPx) {
    const double needed = widestLabelPx + gapPx;
    // Negated comparisons, so that NaN also ends up here.
    if (!(tickSpacingPx > 0.0) || !std::isfinite(tickSpacingPx) || !(needed > tickSpacingPx) ||
        !std::isfinite(needed)) {
        return 1;
    }
    // A 50 pixel label with a gap of 10 on ticks 25 apart needs 2.4 spacings, which rounds up to
    // 3.
    return static_cast<int>(std::min(std::ceil(needed / tickSpacingPx), kMaxStride));
}

void utils_thinXLabels(std::vector<std::string>& labels, double firstTickNumber, int direction, int stride) {
    if (stride <= 1 || !std::isfinite(firstTickNumber)) {
        return;
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double tick = firstTickNumber + direction * static_cast<double>(i);
        // fmod keeps the sign, but -0.0 equals 0.0, so negative multiples keep their labels too.
        if (std::fmod(tick, static_cast<double>(stride)) != 0.0) {
            labels[i].clear();
        }
    }
}
