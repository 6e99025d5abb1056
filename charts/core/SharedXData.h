#pragma once

#include "core/TimePointEqual.h"
#include "core/TimePointHash.h"
#include "core/TimePointLabels.h"
#include "core/TimeZone.h"
#include "core/XDataTypes.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

// The x data all bands of one canvas share. Data points are always numbered
// 0 … N − 1; this decides how an index is labelled (by the index itself, by a
// caller's string or by a caller's time point in the axis's time zone, UTC
// unless set) and maps dates back to
// indices. Holds references to the caller's date vector, which must stay alive
// and unchanged while the canvas uses it.
class SharedXData {
public:
    static constexpr int kIndexDates = 0;
    static constexpr int kStringDates = 1;
    static constexpr int kTimePointDates = 2;

    // Sets the dates, or replaces earlier dates of the same kind. The public
    // calls refuse a change of kind, so one here ends the process.
    void handleNewXDataVector(XDates dates);
    // Dates of appended points, of the kind already set (none for index
    // dates; the public calls check it). The dates are copied into storage of
    // the canvas's own the first time, so they can grow.
    void appendDates(const LiveDates& dates);

    // kIndexDates, kStringDates or kTimePointDates.
    int getDateType() const;

    // Tick label of index for index and string dates; empty outside the
    // strings. Throws std::bad_variant_access for time-point dates, which are
    // labelled as a set through getXTickLabelDatetime.
    std::string getXTickLabelStr(int index) const;

    // The time points labelling the axis; empty for other dates.
    const std::vector<TimePoint>& timePoints() const;

    // The zone time points are labelled in; every band shows the same x axis,
    // so it is the canvas's.
    void setTimeZone(const TimeZone& zone);
    const TimeZone& timeZone() const;

    // The unit time-point tick labels read in for ticks at tickIndices (in
    // either order, all inside the dates); none unless the dates are time
    // points and there are two ticks or more.
    std::optional<TimeLabelUnit> timeLabelUnit(const std::vector<int>& tickIndices) const;
    // Every text the label of index can read in unit (empty outside the time
    // points), to measure before choosing which ticks keep labels.
    std::vector<std::string> timeLabelForms(int index, TimeLabelUnit unit) const;
    // Labels for the labelled x ticks, in the order given; empty unless the
    // dates are time points (see utils_timePointTickLabels).
    std::vector<std::string> getXTickLabelDatetime(const std::vector<int>& tickIndices, TimeLabelUnit unit) const;

    // The full label of one index for the crosshair and the value popup; empty
    // for an index outside the dates.
    std::string getSingleFormattedLabel(int index) const;

    // Indices of dates that label the x axis, in input order. A date that is
    // not among them ends the process; dates of the other kind throw
    // std::bad_variant_access.
    std::vector<int> convertDateToIndex(const std::vector<std::string>& dates) const;
    std::vector<int> convertDateToIndex(const std::vector<TimePoint>& dates) const;

    // The number of dates; 0 for index dates.
    int dateCount() const;
    // The date of one index: a string or a time point, empty for index dates
    // and outside the dates.
    std::optional<std::variant<std::string, TimePoint>> dateAt(int index) const;
    // The dates as the axis holds them now; null for the other kinds.
    const std::vector<std::string>* stringDates() const;
    const std::vector<TimePoint>* timePointDates() const;

    // Whether the date labels the x axis; false for dates of the other kind.
    bool containsDate(const std::string& date) const;
    bool containsDate(const TimePoint& date) const;

private:
    using StringIndexMap = std::unordered_map<std::string, int>;
    using TimePointIndexMap = std::unordered_map<TimePoint, int, TimePointHash, TimePointEqual>;

    TimeZone zone;
    // Empty for index dates. Refers to ownedDates once dates were appended.
    std::optional<XDates> xData;
    std::variant<std::monostate, std::vector<std::string>, std::vector<TimePoint>> ownedDates;
    // Built from exactly the dates in xData; a repeated date maps to its last index.
    std::variant<StringIndexMap, TimePointIndexMap> dateToIndex;
};
