#pragma once

#include <vector>

#include "settings/PlotterSettings.h"

// std::invalid_argument for a legend entry colour of the wrong length or out
// of range, left colour before right colour, entry by entry. The labels and
// the settings are checked by checkStringIsValid and checkLegendSettings.
void checkLegendItemColors(const std::vector<LegendItem>& items);
