#pragma once

#include "core/TimeZone.h"
#include "core/XDataTypes.h"

#include <chrono>
#include <optional>
#include <string_view>

// A date or date-time written in ISO 8601's extended calendar form:
// "2024-03-01", "2024-03-01T09:30", "2024-03-01 09:30:15.25", optionally
// ending in "Z" or an offset such as "+01:00" or "-0500" when it has a time.
struct IsoDateTime {
    date::local_days day{};
    std::chrono::nanoseconds timeOfDay{};  // zero for a date alone
    bool hasTime = false;
    std::optional<std::chrono::minutes> utcOffset;  // written with the time

    // The instant it names: a wall-clock time of zone unless written with an
    // offset. Held to the range of TimePoint.
    TimePoint instant(const TimeZone& zone) const;
    // The last instant of the day for a date alone, otherwise instant().
    TimePoint lastInstant(const TimeZone& zone) const;
};

// None for text in any other form, or for a date or time that does not exist
// (30 February, 24:00, minute 60).
std::optional<IsoDateTime> utils_parseIsoDateTime(std::string_view text);
