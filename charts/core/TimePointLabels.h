#pragma once

#include "core/TimeZone.h"
#include "core/XDataTypes.h"

#include <cstddef>
#include <string>
#include <vector>

// Labels of time points on the wall clock of a time zone, with English month
// names, independent of the process's time zone and locale.

// Full label of one instant, e.g. "2nd Mar 2024, 14:05:09".
std::string utils_timePointLabel(TimePoint t, const TimeZone& zone = {});

// The step x tick labels are read in, chosen once for a set of ticks from the
// span between its first and last tick and the number of ticks.
enum class TimeLabelUnit { seconds, minutes, days, months, years };

TimeLabelUnit utils_timeLabelUnit(TimePoint first, TimePoint last, std::size_t tickCount);

// Every text the tick label of t can read in unit, so that the widest can be
// measured before choosing which ticks keep a label.
std::vector<std::string> utils_timeLabelForms(TimePoint t, TimeLabelUnit unit, const TimeZone& zone = {});

// Labels of the labelled ticks at tickIndices into timePoints, listed in any
// order. Each reads in unit ("14:30", "17", "Mar"), except that the leftmost
// (lowest index) names its context ("Mar 3" over clock times, "Mar 2024" over
// days or months) and one in a later day, month or year than the labelled
// tick to its left names that larger unit ("Mar 4", "Apr", "2025"). So a day
// number always has its month in a label to its left. An index outside
// timePoints gets an empty label and is no one's neighbour.
std::vector<std::string> utils_timePointTickLabels(const std::vector<TimePoint>& timePoints,
                                                   const std::vector<int>& tickIndices, TimeLabelUnit unit,
                                                   const TimeZone& zone = {});
