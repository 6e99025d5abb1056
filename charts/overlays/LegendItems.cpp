/*
 * Builds the lines of a legend from what the caller supplied and from the plots that carry their
 * own name. A visitor turns either form of entries into items, pairing bare labels with the
 * unnamed plots by position. Items for the named plots are then appended.
 */
#include "overlays/LegendItems.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "settings/ColorUtils.h"
#include "plots/BasePlot.h"

namespace {

// A plot without a swatch ends the whole process, so whatever reaches this function must provide
// one.
LegendItemGlm itemForPlot(const std::string& label, const BasePlot& plot) {
    if (const std::optional<SwatchColors> swatch = plot.legendSwatch()) {
        return {label, swatch->left, swatch->right};
    }
    std::cerr << "CRITICAL ERROR: Plot type not recognised." << std::endl;
    std::exit(1);
}

struct ItemsOf {
    const std::vector<std::unique_ptr<BasePlot>>& plots;

    std::vector<LegendItemGlm> operator()(const std::vector<std::string>& labels) const {
        const std::vector<const BasePlot*> labelled = utils_legendPlots(plots);
        // The shorter list decides: three labels for two plots give two items.
        const std::size_t count = std::min(labels.size(), labelled.size());
        std::vector<LegendItemGlm> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            items.push_back(itemForPlot(labels[i], *labelled[i]));
        }
        return items;
    }

    std::vector<LegendItemGlm> operator()(const std::vector<LegendItem>& entries) const {
        std::vector<LegendItemGlm> items;
        items.reserve(entries.size());
        for (const LegendItem& entry : entries) {
            items.push_back({entry.label, utils_colorToGlmVec(entry.leftColor), utils_colorToGlmVec(entry.rightColor)});
        }
        return items;
    }
};

}  // namespace

std::vector<const BasePlot*> utils_legendPlots(const std::vector<std::unique_ptr<BasePlot>>& plots) {
    std::vector<const BasePlot*> labelled;
    for (const auto& plot : plots) {
        // This tests whether a name is present, not its text. A plot whose name is present but
        // empty is skipped here and again in utils_legendItems, so it gets no line.
        if (!plot->derivedName()) {
            labelled.push_back(plot.get());
        }
    }
    return labelled;
}

std::vector<LegendItemGlm> utils_legendItems(const LegendEntries& entries,
                                             const std::vector<std::unique_ptr<BasePlot>>& plots) {
    std::vector<LegendItemGlm> items = std::visit(ItemsOf{plots}, entries);
    for (const auto& plot : plots) {
        const std::optional<std::string>& name = plot->derivedName();
        if (name && !name->empty()) {
            items.push_back(itemForPlot(*name, *plot));
        }
    }
    return items;
}
