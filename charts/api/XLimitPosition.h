#pragma once

#include "api/PlotterSettings.h"

class SharedXData;

// Where a caller's x limit lies in camera x units on a canvas with this x data
// and data spacing: index i at i × delta, a date at the index it labels.
// Throws std::invalid_argument for a date of the other kind than the axis's
// dates, or one that labels no data point.
double utils_xLimitPosition(const XLimit& limit, const SharedXData& xData, double delta);
