#include "scene/ViewGrowth.h"

double utils_xAfterGrowth(double x, int oldCount, int newCount, bool follow) {
    if (oldCount <= 0 || newCount <= 0) {
        return x;
    }
    const double index = x * oldCount + (follow ? newCount - oldCount : 0);
    return index / newCount;
}

bool utils_showsNewest(double right, int count) {
    return count > 0 && right >= static_cast<double>(count - 1) / count;
}
