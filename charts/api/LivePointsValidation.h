#pragma once

#include "api/PlotterSettings.h"
#include "scene/LiveFeed.h"

// Checks points fed to a canvas of the given layout, in the order a caller
// would fix them: one entry per line, bar and candlestick plot with the fields
// of its kind, all of one length (exactly one point when only the newest point
// is replaced), and dates of the x axis's kind, one per appended point (none
// when the newest point is replaced, whose date stays). A canvas without such
// plots throws std::runtime_error; anything else std::invalid_argument.
void checkLivePoints(const LivePoints& points, const LiveLayout& layout, bool newestOnly);
