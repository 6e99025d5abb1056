/*
 * Reduces data points to the few floats a bucket is drawn from, for candles, lines and bars. A
 * from function makes the summary of one point, and merge joins two neighbouring summaries into
 * one of the same layout, so merging can be repeated for ever wider buckets. NaN marks what is
 * absent. The earlier summary must be passed first, as candles and lines depend on the order.
 */
#include "plots/BucketSummaries.h"

#include <cmath>
#include <limits>

#include "core/NumberExtremes.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();


}  // namespace

CandleSummary CandleSummary::fromCandle(float open, float high, float low, float close) {
    // The candle shader leaves out a candle missing any price; so does a bucket.
    if (!std::isfinite(open) || !std::isfinite(high) || !std::isfinite(low) || !std::isfinite(close)) {
        return {kNaN, kNaN, kNaN, kNaN};
    }
    return {open, close, low, high};
}

// Records are in the order open, close, low, high: {10, 12, 9, 13} followed by {12, 8, 7, 12}
// gives {10, 8, 7, 13}. When one side is a gap, the open or close comes from the other.
CandleSummary CandleSummary::merge(const CandleSummary& earlier, const CandleSummary& later) {
    return {std::isnan(earlier.open) ? later.open : earlier.open,
            std::isnan(later.close) ? earlier.close : later.close, utils_lowerNumber(earlier.low, later.low),
            utils_higherNumber(earlier.high, later.high)};
}

EnvelopeSummary EnvelopeSummary::fromValue(float value) {
    return std::isfinite(value) ? EnvelopeSummary{value, value} : EnvelopeSummary{kNaN, kNaN};
}

EnvelopeSummary EnvelopeSummary::merge(const EnvelopeSummary& earlier, const EnvelopeSummary& later) {
    // Testing first is enough: a gap has NaN in both fields, a summary with values in neither.
    if (std::isnan(earlier.first)) {
        return later;
    }
    if (std::isnan(later.first)) {
        return earlier;
    }
    // first and second are in order of time, not of size, so the extremes have to be sorted out.
    const float min = utils_lowerNumber(earlier.first, earlier.second);
    const float max = utils_higherNumber(earlier.first, earlier.second);
    const float laterMin = utils_lowerNumber(later.first, later.second);
    const float laterMax = utils_higherNumber(later.first, later.second);
    // On a tie the earlier point is the extreme, so the order stays that of the data.
    const bool minFromLater = laterMin < min;
    const bool maxFromLater = laterMax > max;
    const float newMin = minFromLater ? laterMin : min;
    const float newMax = maxFromLater ? laterMax : max;
    bool minFirst;
    if (minFromLater == maxFromLater) {
        // Both extremes come from one side: keep that side's order.
        const EnvelopeSummary& side = minFromLater ? later : earlier;
        // {2, 6} followed by {1, 9} takes both extremes from the later side and stays {1, 9}; had
        // that side been {9, 1}, the result would be {9, 1}.
        minFirst = side.first <= side.second;
    } else {
        // With one extreme from each side, a later maximum means an earlier minimum: {3, 5} and
        // {4, 9} give {3, 9}, while {3, 5} and {1, 4} give {5, 1}.
        minFirst = maxFromLater;
    }
    return minFirst ? EnvelopeSummary{newMin, newMax} : EnvelopeSummary{newMax, newMin};
}

BarSummary BarSummary::fromValue(float value, float base) {
    if (!std::isfinite(value)) {
        return {kNaN, kNaN};
    }
    // A value equal to the base counts as above: with base 0, -2 gives {-2, NaN} and 0 gives {NaN,
    // 0}.
    return value < base ? BarSummary{value, kNaN} : BarSummary{kNaN, value};
}

// The sides are merged apart, so neither hides the other: {-2, 3} and {-4, 1} give {-4, 3}.
BarSummary BarSummary::merge(const BarSummary& earlier, const BarSummary& later) {
    return {utils_lowerNumber(earlier.below, later.below), utils_higherNumber(earlier.above, later.above)};
}
