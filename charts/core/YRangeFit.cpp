#include "core/YRangeFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A flat series is shown with 1 % of its value above and below it; a flat
// series at zero gets one unit either way.
constexpr double kFlatHalfHeightFraction = 0.01;
constexpr double kFlatHalfHeightAtZero = 1.0;
// Below this height relative to the values, a range is float rounding noise
// and is shown as flat.
constexpr double kNoiseFraction = 1e-6;

constexpr double kFloatMax = std::numeric_limits<float>::max();

// The whole-number range gives way to a margin below this share of it filled.
constexpr double kLeastWholeRangeFilled = 0.25;

}  // namespace

YRange fitYRange(double min, double max, double margin) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return {-kFlatHalfHeightAtZero, kFlatHalfHeightAtZero};
    }
    if (min > max) {
        std::swap(min, max);
    }
    const double magnitude = std::max(std::abs(min), std::abs(max));
    const double height = max - min;
    if (!(height > magnitude * kNoiseFraction)) {
        const double middle = min / 2.0 + max / 2.0;
        const double half = middle == 0.0 ? kFlatHalfHeightAtZero : std::abs(middle) * kFlatHalfHeightFraction;
        return {std::max(middle - half, -kFloatMax), std::min(middle + half, kFloatMax)};
    }
    if (!(margin > 0.0)) {
        const double bottom = std::floor(min);
        const double top = std::ceil(max);
        if (height >= kLeastWholeRangeFilled * (top - bottom) && bottom >= -kFloatMax && top <= kFloatMax) {
            return {bottom, top};
        }
        margin = kYMarginFraction;
    }
    const double room = height * margin;
    return {std::max(min - room, -kFloatMax), std::min(max + room, kFloatMax)};
}
