#pragma once

#include "core/XDataTypes.h"

#include <string>
#include <vector>

// All labels are UTC calendar dates with English month names, independent of
// the process's time zone and locale.

// Full label of one instant, e.g. "2nd Mar 2024, 14:05:09".
std::string utils_timePointLabel(TimePoint t);

// Labels for the x ticks at tickIndices into timePoints, in the axis's order
// (either direction). One format serves the whole set, chosen from the span of
// the ticks; a tick shows its longer form when its neighbour in list order lies
// in another day, month or year. Gives no labels for fewer than two ticks or
// when the first, second or last tick lies outside timePoints, and an empty
// label for any other tick outside it.
std::vector<std::string> utils_timePointTickLabels(const std::vector<TimePoint>& timePoints,
                                                   const std::vector<int>& tickIndices);
