#pragma once

#include <optional>
#include <string>
#include <vector>
#include <vexmira/PlotterSettings.h>

// The dates of a candle file as time points (UTC), when every one of them
// parses in one of the accepted forms:
//   2024-01-15, 2024-01-15 09:30, 2024-01-15 09:30:00, 2024-01-15T09:30:00Z
//     (seconds may carry a fraction; a trailing Z or +hh:mm / -hh:mm offset
//     is applied),
//   19-Sep-03 or 19-Sep-2003 (two-digit years 00-68 are 2000-2068, 69-99 are
//     1969-1999),
//   09/19/2003, 11/5/2019 9:30 or 11/5/2019 9:30:15 (month first; day first
//     when the column only parses that way),
//   Unix seconds or milliseconds (whole numbers of at least nine digits;
//     milliseconds from 1e11 on).
// All dates of a column are read in the same form. Nothing when a date is
// empty or any date fails: the dates then stay text labels.
std::optional<std::vector<TimePoint>> parseDates(const std::vector<std::string>& dates);
