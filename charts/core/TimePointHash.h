#pragma once

#include "core/XDataTypes.h"

#include <cstddef>
#include <functional>

// Hashes the full nanosecond count: tick data often packs thousands of dates
// into one millisecond, and a coarser hash would put them all in one bucket.
struct TimePointHash {
    size_t operator()(const TimePoint& t) const noexcept {
        return std::hash<TimePoint::rep>{}(t.time_since_epoch().count());
    }
};
