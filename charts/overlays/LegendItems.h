#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "settings/BackendSettings.h"

class BasePlot;

// What a caller gives a legend: labels that take their colours from the
// band's plots in order, or entries with colours of their own.
using LegendEntries = std::variant<std::vector<std::string>, std::vector<LegendItem>>;

// The plots a legend labels, in the order they were added: every plot but
// those of indicators, which bring their names.
std::vector<const BasePlot*> utils_legendPlots(const std::vector<std::unique_ptr<BasePlot>>& plots);

// The legend's lines, top to bottom. A label pairs with the legend plot of the
// same position, scatter plots included; labels or plots without a partner
// are left out. A one-value plot gives its colour to both ends of its swatch,
// a candlestick plot its up colour to the left end and its down colour to the
// right end. Colours of explicit entries must be valid (the public calls
// check them). The named plots of indicators follow, in the order they were
// added.
std::vector<LegendItemGlm> utils_legendItems(const LegendEntries& entries,
                                             const std::vector<std::unique_ptr<BasePlot>>& plots);
