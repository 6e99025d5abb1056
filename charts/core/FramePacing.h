#pragma once

// Frames asked for in a burst (wheel steps, drags, held keys, live points)
// start no sooner than one display refresh after the last frame shown: the
// requests in between fold into that one frame, which shows the latest state.

// Whole milliseconds to wait before the next frame, 0 for at once: what is
// left of one refresh interval after the last frame shown. A non-positive or
// NaN interval, or a last frame in the future or unknown (NaN), waits not at all.
int utils_framePacingDelayMs(double sinceLastFrameMs, double refreshIntervalMs);

// The refresh interval of a display that refreshes refreshHz times a second;
// 60 Hz where the rate is unknown or implausible (0, negative, NaN, above 1000).
double utils_refreshIntervalMs(double refreshHz);
