#pragma once

#include "settings/PlotterSettings.h"

// Refuses arguments a plotter cannot work with (std::invalid_argument naming
// the field), before anything is built.
void checkPlotterArgs(const PlotterArgs& args);
