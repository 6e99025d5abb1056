/*
 * Carries a fractional position from one x axis to another. The dates both axes hold choose the
 * way: time points are interpolated to an instant and located among the other axis's times,
 * strings are looked up by label, and otherwise the index passes through unchanged.
 */
#include "core/FollowedXIndex.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/SharedXData.h"

namespace {

double nanoseconds(const TimePoint& time) { return static_cast<double>(time.time_since_epoch().count()); }

// The segment between two neighbouring points that a position falls in, the
// first or last one for positions beyond the ends.
std::size_t segmentStart(double index, std::size_t count) {
    const double first = std::floor(index);
    // count must be at least 2, or the subtraction wraps around; with 5 points, index 7.3 falls in
    // segment 3.
    return static_cast<std::size_t>(std::clamp(first, 0.0, static_cast<double>(count - 2)));
}

std::optional<double> byTime(double index, const std::vector<TimePoint>& from, const std::vector<TimePoint>& to) {
    if (from.size() < 2 || to.size() < 2) {
        return std::nullopt;
    }
    const std::size_t k = segmentStart(index, from.size());
    // With times 0, 10, 20 an index of 1.5 means time 15, which on an axis of 0, 20, 40 becomes
    // 0.75. Beyond the ends the factor passes 1 or drops below 0 and so extrapolates.
    const double time =
        nanoseconds(from[k]) + (index - static_cast<double>(k)) * (nanoseconds(from[k + 1]) - nanoseconds(from[k]));
    const auto after = std::upper_bound(to.begin(), to.end(), time,
                                        [](double t, const TimePoint& date) { return t < nanoseconds(date); });
    const auto j = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(after - to.begin() - 1, 0,
                                                                       static_cast<std::ptrdiff_t>(to.size()) - 2));
    const double spacing = nanoseconds(to[j + 1]) - nanoseconds(to[j]);
    // Two equal times would divide by zero, so the first of the pair is the answer.
    if (!(spacing > 0.0)) {
        return static_cast<double>(j);
    }
    return static_cast<double>(j) + (time - nanoseconds(to[j])) / spacing;
}

std::optional<double> byLabel(double index, const std::vector<std::string>& from, const SharedXData& to) {
    if (from.empty()) {
        return std::nullopt;
    }
    const double first = std::floor(index);
    const auto k = static_cast<std::size_t>(std::clamp(first, 0.0, static_cast<double>(from.size() - 1)));
    const std::string& label = from[k];
    // Checked first because convertDateToIndex ends the program on a label it does not find.
    if (!to.containsDate(label)) {
        return std::nullopt;
    }
    return to.convertDateToIndex(std::vector<std::string>{label}).front() + (index - static_cast<double>(k));
}

}  // namespace

std::optional<double> utils_followedIndex(double index, const SharedXData& from, const SharedXData& to) {
    if (!std::isfinite(index)) {
        return std::nullopt;
    }
    if (from.timePointDates() != nullptr && to.timePointDates() != nullptr) {
        return byTime(index, *from.timePointDates(), *to.timePointDates());
    }
    if (from.stringDates() != nullptr && to.stringDates() != nullptr) {
        return byLabel(index, *from.stringDates(), to);
    }
    return index;
}
