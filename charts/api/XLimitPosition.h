#pragma once

#include "settings/PlotterSettings.h"

class SharedXData;

// Which end of the visible x range a limit sets.
enum class XLimitEdge { lower, upper };

// Where a caller's x limit lies in camera x units on a canvas with this x data
// and data spacing: index i at i × delta, a date at the index it labels. On
// time-point dates a string is an ISO 8601 date or date-time on the axis's
// time zone and names the first data point at or after it (lower edge) or the
// last at or before it (upper edge); a date alone stands for its whole day.
// Throws std::invalid_argument for a date of the other kind than the axis's
// dates, one that labels no data point, or a string that names no data point.
double utils_xLimitPosition(const XLimit& limit, XLimitEdge edge, const SharedXData& xData, double delta);

// The data point index an x of the caller's names: an index as it is, a date
// the index it labels (a date string on time-point dates as for a limit at
// `edge`). `what` names the argument in the messages of the
// std::invalid_argument thrown for a date of the wrong kind or one that
// labels no data point ("x limit": "The x limit date ...").
int utils_xIndexOf(const XLimit& x, XLimitEdge edge, const SharedXData& xData, const std::string& what);
