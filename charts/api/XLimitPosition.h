#pragma once

#include "api/PlotterSettings.h"

class SharedXData;

// Where a caller's x limit lies in camera x units on a canvas with this x data
// and data spacing: index i at i × delta, a date at the index it labels.
// Throws std::invalid_argument for a date of the other kind than the axis's
// dates, or one that labels no data point.
double utils_xLimitPosition(const XLimit& limit, const SharedXData& xData, double delta);

// The data point index an x of the caller's names: an index as it is, a date
// the index it labels. `what` names the argument in the messages of the
// std::invalid_argument thrown for a date of the wrong kind or one that
// labels no data point ("x limit": "The x limit date ...").
int utils_xIndexOf(const XLimit& x, const SharedXData& xData, const std::string& what);
