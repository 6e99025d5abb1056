#include "overlays/LegendItems.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "api/ColorUtils.h"
#include "plots/BasePlot.h"

namespace {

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
        const std::size_t count = std::min(labels.size(), plots.size());
        std::vector<LegendItemGlm> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            items.push_back(itemForPlot(labels[i], *plots[i]));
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

std::vector<LegendItemGlm> utils_legendItems(const LegendEntries& entries,
                                             const std::vector<std::unique_ptr<BasePlot>>& plots) {
    return std::visit(ItemsOf{plots}, entries);
}
