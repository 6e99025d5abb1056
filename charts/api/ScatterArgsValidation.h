#pragma once

#include <cstddef>

#include "settings/PlotterSettings.h"
#include "core/XDataTypes.h"

class LinkedSubplot;
class SharedXData;

// Checks of the scatter calls; each throws before anything is built.

// The arguments alone, std::invalid_argument: x and y of one length, then a
// known marker shape.
void checkScatterArgs(const ScatterX& x, std::size_t ySize, const ScatterSettings& settings);

// Against the band the markers go to and the canvas's x axis:
// std::runtime_error when the band has no plot to lay them over, or for dates
// of another kind than the axis's; then std::invalid_argument for an index
// outside the band's data points or a date that does not label the axis.
void checkScatterTarget(const ScatterX& x, const LinkedSubplot& band, const SharedXData& xData);
