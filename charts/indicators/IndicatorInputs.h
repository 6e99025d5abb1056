#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

// The series an indicator reads, one entry per data point. An indicator of a
// line reads only close; high, low and volume are empty unless its kind
// needs them, and then as long as close. A non-finite value is a missing one.
struct IndicatorInputs {
    std::span<const float> close;
    std::span<const float> high;
    std::span<const float> low;
    std::span<const float> volume;

    std::size_t size() const { return close.size(); }
};

namespace indicator_detail {

inline constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// Infinities count as missing too: one would poison every running sum it
// passes through.
inline double present(float value) { return std::isfinite(value) ? static_cast<double>(value) : kMissing; }

}  // namespace indicator_detail
