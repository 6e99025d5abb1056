#include "scene/ViewGrowth.h"

double utils_xAfterGrowth(double x, int oldCount, int newCount, bool follow) {
    if (oldCount <= 0 || newCount <= 0) {
        return x;
    }
    const double index = x * oldCount + (follow ? newCount - oldCount : 0);
    return index / newCount;
}

bool utils_showsNewest(double right, int count) {
    // In points, with room for the rounding of an edge computed as 1 - 1 / count.
    constexpr double kTolerance = 1e-6;
    return count > 0 && right * count >= count - 1 - kTolerance;
}
