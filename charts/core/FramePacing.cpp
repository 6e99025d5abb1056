/*
 * Works out how long to hold back the next frame and the refresh interval that wait is measured
 * by.
 */
#include "core/FramePacing.h"

#include <cmath>

namespace {

constexpr double kDefaultRefreshHz = 60.0;
constexpr double kFastestRefreshHz = 1000.0;

}  // namespace

int utils_framePacingDelayMs(double sinceLastFrameMs, double refreshIntervalMs) {
    if (!(refreshIntervalMs > 0.0) || !(sinceLastFrameMs >= 0.0)) {
        return 0;
    }
    const double left = refreshIntervalMs - sinceLastFrameMs;
    // Rounded up so the wait is not cut short: 16.67 - 10 leaves 6.67, so 7.
    return left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
}

double utils_refreshIntervalMs(double refreshHz) {
    const bool plausible = refreshHz > 0.0 && refreshHz <= kFastestRefreshHz;
    return 1000.0 / (plausible ? refreshHz : kDefaultRefreshHz);
}
