#pragma once

#include "core/XDataTypes.h"

// Dates match only when they name the same nanosecond.
struct TimePointEqual {
    bool operator()(const TimePoint& a, const TimePoint& b) const noexcept {
        return a.time_since_epoch().count() == b.time_since_epoch().count();
    }
};
