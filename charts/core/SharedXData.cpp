/*
 * Holds the labels of an x axis, which are strings, time points or, with none set, plain indices,
 * and answers lookups from index to date and back. xData refers to the caller's vector until the
 * first append copies it into ownedDates and points xData at the copy. dateToIndex is the reverse
 * map and has to change together with the dates.
 */
#include "core/SharedXData.h"

#include "core/TimePointLabels.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace {

using Strings = std::vector<std::string>;
using TimePoints = std::vector<TimePoint>;

// Ends the whole process, so code after a call can rely on the checked condition.
[[noreturn]] void exitWithMessage(const std::string& message) {
    std::cerr << message << std::endl;
    std::exit(1);
}

template <typename Map, typename Dates>
Map indexByDate(const Dates& dates) {
    Map map;
    map.reserve(dates.size());
    for (size_t i = 0; i < dates.size(); ++i) {
        // A repeated date keeps its last position: for A, B, A the map gives 2 for A.
        map.insert_or_assign(dates[i], static_cast<int>(i));
    }
    return map;
}

template <typename Dates>
bool contains(const Dates& dates, int index) {
    return index >= 0 && static_cast<size_t>(index) < dates.size();
}

// A missing date means the public checks let through a scatter x value that
// does not label the axis; there is no index to draw it at.
template <typename Map, typename Dates, typename MissingMessage>
std::vector<int> lookUpIndices(const Map& map, const Dates& dates, MissingMessage missingMessage) {
    std::vector<int> indices;
    indices.reserve(dates.size());
    for (const auto& date : dates) {
        const auto found = map.find(date);
        if (found == map.end()) {
            exitWithMessage(missingMessage(date));
        }
        indices.push_back(found->second);
    }
    return indices;
}

}  // namespace

// Stores a reference, not a copy, so the caller's vector must stay alive and unchanged until dates
// are appended or replaced. New dates must be of the kind already set; a switch between strings
// and time points ends the program.
void SharedXData::handleNewXDataVector(XDates dates) {
    // The caller's new dates replace any grown copy.
    ownedDates = std::monostate{};
    if (std::holds_alternative<VectorRef<std::string>>(dates)) {
        if (getDateType() == kTimePointDates) {
            exitWithMessage(
                "CRITIAL ERROR: plot contains timepoint dates but we are trying to set string. This should be caught "
                "further up.");
        }
        xData = dates;
        // Rebuilt from scratch, so dates found only in the former vector are gone from the map.
        dateToIndex = indexByDate<StringIndexMap>(std::get<0>(dates).get());
    } else {
        if (getDateType() == kStringDates) {
            exitWithMessage(
                "CRITIAL ERROR: plot contains string dates but we are trying to set timepoint. This should be caught "
                "further up.");
        }
        xData = dates;
        dateToIndex = indexByDate<TimePointIndexMap>(std::get<1>(dates).get());
    }
}

namespace {

// The caller's dates are copied once; later appends grow the copy.
template <typename Date>
std::vector<Date>& ownedCopy(std::optional<XDates>& xData, std::variant<std::monostate, Strings, TimePoints>& owned) {
    // An owned vector of this type means an earlier append made the copy. handleNewXDataVector
    // clears it, so the next append copies the new dates.
    if (!std::holds_alternative<std::vector<Date>>(owned)) {
        owned = std::get<VectorRef<Date>>(*xData).get();
        // From here xData refers to the vector inside owned. Growing that vector moves its
        // elements but not the vector object, so the reference holds through later appends.
        xData = XDates(VectorRef<Date>(std::get<std::vector<Date>>(owned)));
    }
    return std::get<std::vector<Date>>(owned);
}

template <typename Map, typename Date>
void appendTo(std::optional<XDates>& xData, std::variant<std::monostate, Strings, TimePoints>& owned, Map& map,
              const std::vector<Date>& more) {
    std::vector<Date>& dates = ownedCopy<Date>(xData, owned);
    for (const Date& date : more) {
        // The size before push_back is the new date's index: after three dates the next one gets
        // 3. Swapping the two lines would shift each index by one.
        map.insert_or_assign(date, static_cast<int>(dates.size()));
        dates.push_back(date);
    }
}

}  // namespace

// Dates of another kind than the axis holds are ignored, and so are all dates while none have been
// set.
void SharedXData::appendDates(const LiveDates& dates) {
    if (const auto* strings = std::get_if<Strings>(&dates); strings != nullptr && getDateType() == kStringDates) {
        appendTo(xData, ownedDates, std::get<StringIndexMap>(dateToIndex), *strings);
    } else if (const auto* times = std::get_if<TimePoints>(&dates); times != nullptr && getDateType() == kTimePointDates) {
        appendTo(xData, ownedDates, std::get<TimePointIndexMap>(dateToIndex), *times);
    }
}

int SharedXData::getDateType() const {
    if (!xData) {
        return kIndexDates;
    }
    // Alternative 0 of XDates is the string vector and 1 the time points; the numbered std::get
    // calls in this class count on that order.
    return xData->index() == 0 ? kStringDates : kTimePointDates;
}

std::string SharedXData::getXTickLabelStr(int index) const {
    if (!xData) {
        return std::to_string(index);
    }
    // Needs string dates here, as std::get throws for time points; an index outside them gives an
    // empty text.
    const Strings& strings = std::get<0>(*xData).get();
    return contains(strings, index) ? strings[static_cast<size_t>(index)] : std::string{};
}

const std::vector<TimePoint>& SharedXData::timePoints() const {
    // Static, so the returned reference stays valid when the axis has no time points.
    static const TimePoints none;
    return getDateType() == kTimePointDates ? std::get<1>(*xData).get() : none;
}

// Changes only how later labels are written; the stored instants and their indices stay as they
// are.
void SharedXData::setTimeZone(const TimeZone& newZone) { zone = newZone; }

const TimeZone& SharedXData::timeZone() const { return zone; }

std::optional<TimeLabelUnit> SharedXData::timeLabelUnit(const std::vector<int>& tickIndices) const {
    if (getDateType() != kTimePointDates || tickIndices.size() < 2) {
        return std::nullopt;
    }
    const TimePoints& timePoints = std::get<1>(*xData).get();
    // Ticks may come in any order, and once the lowest and highest index are in range the ones
    // between are too.
    const auto [lowest, highest] = std::minmax_element(tickIndices.begin(), tickIndices.end());
    if (!contains(timePoints, *lowest) || !contains(timePoints, *highest)) {
        return std::nullopt;
    }
    return utils_timeLabelUnit(timePoints[static_cast<size_t>(*lowest)], timePoints[static_cast<size_t>(*highest)],
                               tickIndices.size());
}

std::vector<std::string> SharedXData::timeLabelForms(int index, TimeLabelUnit unit) const {
    // The kind is tested first because std::get would throw on string dates.
    if (getDateType() != kTimePointDates || !contains(std::get<1>(*xData).get(), index)) {
        return {};
    }
    return utils_timeLabelForms(std::get<1>(*xData).get()[static_cast<size_t>(index)], unit, zone);
}

std::vector<std::string> SharedXData::getXTickLabelDatetime(const std::vector<int>& tickIndices,
                                                            TimeLabelUnit unit) const {
    if (getDateType() != kTimePointDates) {
        return {};
    }
    return utils_timePointTickLabels(std::get<1>(*xData).get(), tickIndices, unit, zone);
}

std::string SharedXData::getSingleFormattedLabel(int index) const {
    switch (getDateType()) {
        case kStringDates:
            return getXTickLabelStr(index);
        case kTimePointDates: {
            const TimePoints& timePoints = std::get<1>(*xData).get();
            return contains(timePoints, index) ? utils_timePointLabel(timePoints[static_cast<size_t>(index)], zone)
                                               : std::string{};
        }
        default:
            return std::to_string(index);
    }
}

int SharedXData::dateCount() const {
    if (!xData) {
        return 0;
    }
    return std::visit([](const auto& dates) { return static_cast<int>(dates.get().size()); }, *xData);
}

std::optional<std::variant<std::string, TimePoint>> SharedXData::dateAt(int index) const {
    // dateCount is 0 without dates, so this also keeps the visit below from running on an empty
    // optional.
    if (index < 0 || index >= dateCount()) {
        return std::nullopt;
    }
    // The return type is spelled out because std::visit needs the same one for strings and time
    // points.
    return std::visit(
        [index](const auto& dates) -> std::variant<std::string, TimePoint> {
            return dates.get()[static_cast<size_t>(index)];
        },
        *xData);
}

// Throws if the map is for time points and ends the program for a date the axis lacks, so ask
// containsDate first when either can happen.
std::vector<int> SharedXData::convertDateToIndex(const std::vector<std::string>& dates) const {
    return lookUpIndices(std::get<StringIndexMap>(dateToIndex), dates, [](const std::string& date) {
        return "CRITICAL ERROR: Scatterplot date string \"" + date + "\" not found in x-axis labels.";
    });
}

std::vector<int> SharedXData::convertDateToIndex(const std::vector<TimePoint>& dates) const {
    return lookUpIndices(std::get<TimePointIndexMap>(dateToIndex), dates, [](const TimePoint&) {
        return std::string{"CRITICAL ERROR: scatterplot datetime Datetime not found in x-axis labels."};
    });
}

bool SharedXData::containsDate(const std::string& date) const {
    // get_if gives null when the map is for the other kind, so the answer is no instead of an
    // exception.
    const auto* map = std::get_if<StringIndexMap>(&dateToIndex);
    return map != nullptr && map->contains(date);
}

bool SharedXData::containsDate(const TimePoint& date) const {
    const auto* map = std::get_if<TimePointIndexMap>(&dateToIndex);
    return map != nullptr && map->contains(date);
}

// Null means the axis has no string dates, which differs from an empty list. The pointer leads to
// the caller's vector or the owned copy, so fetch it again after an append or a replacement.
const std::vector<std::string>* SharedXData::stringDates() const {
    if (xData && std::holds_alternative<VectorRef<std::string>>(*xData)) {
        return &std::get<VectorRef<std::string>>(*xData).get();
    }
    return nullptr;
}

const std::vector<TimePoint>* SharedXData::timePointDates() const {
    if (xData && std::holds_alternative<VectorRef<TimePoint>>(*xData)) {
        return &std::get<VectorRef<TimePoint>>(*xData).get();
    }
    return nullptr;
}
