#pragma once

#include <cmath>

// The lower and the higher of two floats where a NaN marks "no value": the
// number wins over a NaN, as with std::fmin and std::fmax, but inline, since
// building detail levels and block extremes calls them for every point.
inline float utils_lowerNumber(float a, float b) { return (b < a || std::isnan(a)) ? b : a; }
inline float utils_higherNumber(float a, float b) { return (b > a || std::isnan(a)) ? b : a; }
