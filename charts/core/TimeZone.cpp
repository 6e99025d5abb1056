/*
 * Converts between instants and wall-clock times; a null zone pointer means UTC, where both carry
 * the same count of seconds.
 */
#include "core/TimeZone.h"

#include <date/tz.h>

#include <stdexcept>
#include <utility>

std::optional<TimeZone> TimeZone::named(const std::string& name) {
    if (name == "UTC") {
        return TimeZone{};
    }
    try {
        return TimeZone{date::locate_zone(name), name};
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

date::local_seconds TimeZone::toLocal(date::sys_seconds t) const {
    if (zone == nullptr) {
        return date::local_seconds{t.time_since_epoch()};
    }
    return zone->to_local(t);
}

date::sys_seconds TimeZone::toSys(date::local_seconds t) const {
    if (zone == nullptr) {
        return date::sys_seconds{t.time_since_epoch()};
    }
    // Without a choose argument, to_sys throws for a wall time the clocks skip or repeat.
    return zone->to_sys(t, date::choose::earliest);
}
