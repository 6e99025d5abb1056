#pragma once

#include <date/date.h>

#include <optional>
#include <string>

// The zone an x axis tells its time points in: UTC, or a zone of the system's
// time-zone database. Daylight-saving changes follow the database's rules.
// UTC itself needs no database, so an axis left in UTC works without one.
// The database's header stays out of here: it is built for the system's
// zone files, a setting only TimeZone.cpp compiles with.
namespace date {
class time_zone;
}

class TimeZone {
public:
    // UTC.
    TimeZone() = default;

    // The zone of an IANA name such as "America/New_York", or "UTC"; none
    // for a name the database does not hold.
    static std::optional<TimeZone> named(const std::string& name);

    const std::string& name() const { return zoneName; }

    // The wall clock of the zone at an instant.
    date::local_seconds toLocal(date::sys_seconds t) const;

    // The instant a wall-clock time names. A time the clocks skip (spring
    // forward) gives the instant of the change; one they repeat (fall back),
    // its first occurrence.
    date::sys_seconds toSys(date::local_seconds t) const;

    bool operator==(const TimeZone& other) const { return zone == other.zone; }

private:
    TimeZone(const date::time_zone* zone, std::string name) : zone(zone), zoneName(std::move(name)) {}

    const date::time_zone* zone = nullptr;  // null for UTC
    std::string zoneName = "UTC";
};
