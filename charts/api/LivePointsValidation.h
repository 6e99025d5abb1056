#pragma once

#include "settings/PlotterSettings.h"
#include "scene/LiveFeed.h"

// Checks points fed to a canvas of the given layout, in the order a caller
// would fix them: one entry per line, bar, candlestick and area plot with the fields
// of its kind, all of one length (exactly one point when only the newest point
// is replaced), and dates of the x axis's kind, one per appended point (none
// when the newest point is replaced, whose date stays), time points none
// earlier than the one before it or than the axis's newest; then no markers, or
// one entry per scatter plot with as many x as y values, each x a point of the
// axis once the call's points are in (the newest point when only that is
// replaced). Markers without plot entries add no points and take no dates. A canvas without such
// plots throws std::runtime_error; anything else std::invalid_argument.
void checkLivePoints(const LivePoints& points, const LiveLayout& layout, bool newestOnly);
