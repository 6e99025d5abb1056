/*
 * Parses a date or date-time strictly from left to right and turns the result into an instant.
 * Reader hands out one field at a time, and the parser refuses the text at the first field that
 * does not fit or when something is left over. The conversion works in whole seconds and clamps
 * before it goes to nanoseconds, so far-off years do not overflow.
 */
#include "core/IsoDateTime.h"

#include <cctype>

namespace {

using std::chrono::nanoseconds;
using std::chrono::seconds;

// Reads fixed-width fields from the front of the text.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    bool atEnd() const { return position == text.size(); }

    bool take(char c) {
        if (!atEnd() && text[position] == c) {
            ++position;
            return true;
        }
        return false;
    }

    bool takeOneOf(std::string_view choices, char& taken) {
        if (!atEnd() && choices.find(text[position]) != std::string_view::npos) {
            taken = text[position++];
            return true;
        }
        return false;
    }

    std::optional<int> digits(std::size_t count) {
        // position never passes the end, so this subtraction cannot wrap.
        if (text.size() - position < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text[position + i];
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        // Moves only after all digits were read, so a failed call leaves the position where it
        // was.
        position += count;
        return value;
    }

    // Digits after a decimal point as nanoseconds; more than nine are cut.
    std::optional<nanoseconds> fraction() {
        long long nanos = 0;
        // The first digit counts 100 million nanoseconds, so .25 gives 250 million. After nine
        // digits the scale is 0, and later digits are consumed without adding anything.
        long long scale = 100'000'000;
        std::size_t count = 0;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(text[position]))) {
            nanos += (text[position] - '0') * scale;
            scale /= 10;
            ++position;
            ++count;
        }
        return count == 0 ? std::nullopt : std::optional<nanoseconds>(nanos);
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

std::optional<std::chrono::minutes> readOffset(Reader& reader) {
    if (reader.take('Z')) {
        return std::chrono::minutes{0};
    }
    char sign = 0;
    if (!reader.takeOneOf("+-", sign)) {
        return std::nullopt;
    }
    const std::optional<int> hours = reader.digits(2);
    // The colon is optional, so +01:00 and +0100 read the same.
    reader.take(':');
    const std::optional<int> minutes = reader.digits(2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    const std::chrono::minutes offset{*hours * 60 + *minutes};
    return sign == '-' ? -offset : offset;
}

// A whole-second instant plus a sub-second part, held to TimePoint's range
// without overflowing on the way.
TimePoint heldToRange(date::sys_seconds whole, nanoseconds part) {
    const seconds lowest = std::chrono::ceil<seconds>(TimePoint::min().time_since_epoch());
    // One second less at the top leaves room for the part below a second that is added at the end.
    const seconds highest = std::chrono::floor<seconds>(TimePoint::max().time_since_epoch()) - seconds{1};
    if (whole.time_since_epoch() < lowest) {
        return TimePoint::min();
    }
    if (whole.time_since_epoch() > highest) {
        return TimePoint::max();
    }
    return TimePoint{whole.time_since_epoch() + part};
}

}  // namespace

TimePoint IsoDateTime::instant(const TimeZone& zone) const {
    // The fraction is split off because 64-bit nanoseconds span only about 292 years either side
    // of the epoch, while seconds reach every year the parser accepts.
    const seconds wholeTime = std::chrono::floor<seconds>(timeOfDay);
    const nanoseconds part = timeOfDay - wholeTime;
    const date::local_seconds local = day + wholeTime;
    // Local time is ahead of UTC by the offset, so 09:30+01:00 becomes 08:30. The zone counts only
    // when no offset was written.
    const date::sys_seconds whole =
        utcOffset ? date::sys_seconds{local.time_since_epoch() - *utcOffset} : zone.toSys(local);
    return heldToRange(whole, part);
}

TimePoint IsoDateTime::lastInstant(const TimeZone& zone) const {
    if (hasTime) {
        return instant(zone);
    }
    // Going through the next day's start in the same zone also fits days of 23 or 25 hours, where
    // adding 24 hours would not.
    IsoDateTime nextDay;
    nextDay.day = day + date::days{1};
    const TimePoint start = nextDay.instant(zone);
    // A start already held at either limit is returned as it is, since subtracting from the
    // minimum would overflow.
    return start == TimePoint::max() || start == TimePoint::min() ? start : start - nanoseconds{1};
}

std::optional<IsoDateTime> utils_parseIsoDateTime(std::string_view text) {
    Reader reader(text);
    const std::optional<int> year = reader.digits(4);
    // Each field is read only when the one before it succeeded, so the check of dayOfMonth below
    // covers year and month as well.
    const bool dateDashes = year && reader.take('-');
    const std::optional<int> month = dateDashes ? reader.digits(2) : std::nullopt;
    const std::optional<int> dayOfMonth = month && reader.take('-') ? reader.digits(2) : std::nullopt;
    if (!dayOfMonth) {
        return std::nullopt;
    }
    const date::year_month_day ymd{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                                   date::day{static_cast<unsigned>(*dayOfMonth)}};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    IsoDateTime parsed;
    parsed.day = date::local_days{ymd};
    // An offset needs a time: 2024-03-01Z fails at the separator below.
    if (reader.atEnd()) {
        return parsed;
    }
    char separator = 0;
    if (!reader.takeOneOf("T ", separator)) {
        return std::nullopt;
    }
    const std::optional<int> hours = reader.digits(2);
    const std::optional<int> minutes = hours && reader.take(':') ? reader.digits(2) : std::nullopt;
    if (!minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    nanoseconds timeOfDay = std::chrono::hours{*hours} + std::chrono::minutes{*minutes};
    if (reader.take(':')) {
        const std::optional<int> wholeSeconds = reader.digits(2);
        if (!wholeSeconds || *wholeSeconds > 59) {
            return std::nullopt;
        }
        timeOfDay += seconds{*wholeSeconds};
        if (reader.take('.') || reader.take(',')) {
            const std::optional<nanoseconds> part = reader.fraction();
            if (!part) {
                return std::nullopt;
            }
            timeOfDay += *part;
        }
    }
    parsed.timeOfDay = timeOfDay;
    parsed.hasTime = true;
    if (!reader.atEnd()) {
        parsed.utcOffset = readOffset(reader);
        // An offset that does not parse, or text after it, refuses the whole input.
        if (!parsed.utcOffset || !reader.atEnd()) {
            return std::nullopt;
        }
    }
    return parsed;
}
