#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "api/BackendSettings.h"

class BasePlot;

// What a caller gives a legend: labels that take their colours from the
// band's plots in order, or entries with colours of their own.
using LegendEntries = std::variant<std::vector<std::string>, std::vector<LegendItem>>;

// The legend's lines, top to bottom. A label pairs with the plot of the same
// position, scatter plots included; labels or plots without a partner are
// left out. A one-value plot gives its colour to both ends of its swatch, a
// candlestick plot its up colour to the left end and its down colour to the
// right end. Colours of
// explicit entries must be valid (the public calls check them).
std::vector<LegendItemGlm> utils_legendItems(const LegendEntries& entries,
                                             const std::vector<std::unique_ptr<BasePlot>>& plots);
