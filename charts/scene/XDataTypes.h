#pragma once

#include "scene/StdPtrVector.h"

#include <chrono>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// Nanosecond resolution whatever the platform's system clock uses, so a date
// means the same instant on every build.
using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// Dates of the line, bar and candlestick calls: string labels (alternative 0)
// or time points (alternative 1). Only references are held, so the caller's
// vector must outlive the plots; a temporary vector does not compile.
using XDates = std::variant<std::reference_wrapper<const std::vector<std::string>>,
                            std::reference_wrapper<const std::vector<TimePoint>>>;

// x of a scatter plot: data indices (alternative 0), or string (1) or
// time-point (2) dates that must already label the canvas's x axis.
using ScatterX = std::variant<StdPtrVector<int>, std::reference_wrapper<const std::vector<std::string>>,
                              std::reference_wrapper<const std::vector<TimePoint>>>;
