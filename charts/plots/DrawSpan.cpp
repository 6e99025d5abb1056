#include "plots/DrawSpan.h"

#include <algorithm>
#include <cmath>

#include "plots/LevelCascade.h"

namespace {

// In spacings: far below a pixel at any zoom, far above double rounding of
// x / delta for any int index.
constexpr double kEdgeSlack = 1.0e-6;

// floor(value) clamped to [lo, hi] before any conversion, NaN to lo.
int clampedFloor(double value, int lo, int hi) {
    const double f = std::floor(value);
    if (!(f > lo)) {
        return lo;
    }
    return f >= hi ? hi : static_cast<int>(f);
}

}  // namespace

IndexRange utils_pointsInView(double left, double right, double delta, int count) {
    if (!(delta > 0.0) || count <= 0) {
        return {};
    }
    const double last = std::floor(right / delta + kEdgeSlack);
    if (!(last >= 0.0)) {
        return {};  // the window lies left of the data
    }
    const int first = clampedFloor(left / delta, 0, count);
    const int end = last >= count ? count : static_cast<int>(last) + 1;
    return first < end ? IndexRange{first, end - first} : IndexRange{};
}

DrawSpan utils_drawSpan(const SeriesView& view, int levelCount, int neighbours, double reachPixels) {
    const IndexRange points = utils_pointsInView(view.left, view.right, view.delta, view.count);
    const double pointsPerPixel =
        view.widthPixels > 0.0 ? (view.right - view.left) / view.delta / view.widthPixels : 0.0;
    int level = -1;
    while (level + 1 < levelCount && utils_bucketWidth(level + 1) <= pointsPerPixel) {
        ++level;
    }
    const int width = level < 0 ? 1 : utils_bucketWidth(level);
    if (points.count == 0) {
        return {level, width, {}};
    }
    const int buckets = level < 0 ? view.count : utils_bucketCount(view.count, level);
    // Buckets are at least a pixel apart here only when raw, where the reach
    // in buckets is small; NaN or a zero width adds none.
    const double reachBuckets = pointsPerPixel > 0.0 ? std::ceil(reachPixels * pointsPerPixel / width) : 0.0;
    const int pad = neighbours + clampedFloor(reachBuckets, 0, buckets);
    const int first = std::max(points.first / width - pad, 0);
    const int last = static_cast<int>(std::min<long long>(
        static_cast<long long>((points.first + points.count - 1) / width) + pad, buckets - 1));
    return {level, width, {first, last - first + 1}};
}
