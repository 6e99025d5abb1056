#pragma once

#include "settings/PlotterSettings.h"
#include "core/StdPtrVector.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

// x of a scatter plot: data indices (alternative 0), or string (1) or
// time-point (2) dates that must already label the canvas's x axis.
using ScatterX = std::variant<StdPtrVector<int>, std::reference_wrapper<const std::vector<std::string>>,
                              std::reference_wrapper<const std::vector<TimePoint>>>;
