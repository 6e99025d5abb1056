#pragma once

#include <string>
#include <vector>

#include "api/PlotterSettings.h"

// Checks of the legend calls; each throws before anything changes.

// std::runtime_error at the first byte of 128 or more: labels are drawn from
// glyph atlases of the seven-bit codes only.
void checkStringIsValid(const std::string& s);

// std::invalid_argument for an entry colour of the wrong length or out of
// range, left colour before right colour, entry by entry.
void checkLegendItemColors(const std::vector<LegendItem>& items);

// std::invalid_argument for an invalid font colour, background colour, font
// or font size, in that order.
void checkLegendSettings(const LegendSettings& settings);
