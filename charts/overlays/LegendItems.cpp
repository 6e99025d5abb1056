#include "overlays/LegendItems.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "api/ColorUtils.h"
#include "plots/BarPlot.h"
#include "plots/CandlestickPlot.h"
#include "plots/FourValuePlot.h"
#include "plots/LinePlot.h"
#include "plots/OneValuePlot.h"
#include "plots/ScatterPlot.h"
#include "scene/JointPlotData.h"

namespace {

LegendItemGlm itemForPlot(const std::string& label, const BasePlot& plot) {
    if (const auto* oneValue = dynamic_cast<const OneValuePlot*>(&plot)) {
        const glm::vec4 color = oneValue->getPlotColor();
        return {label, color, color};
    }
    if (const auto* fourValue = dynamic_cast<const FourValuePlot*>(&plot)) {
        const UpDownColors colors = fourValue->getPlotColor();
        return {label, colors.up, colors.down};
    }
    std::cerr << "CRITICAL ERROR: Plot type not recognised." << std::endl;
    std::exit(1);
}

struct ItemsOf {
    const JointPlotData& plots;

    std::vector<LegendItemGlm> operator()(const std::vector<std::string>& labels) const {
        const std::vector<const BasePlot*> labelled = utils_legendPlots(plots);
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

std::vector<const BasePlot*> utils_legendPlots(const JointPlotData& plots) {
    std::vector<const BasePlot*> labelled;
    for (const auto& plot : plots.plots) {
        if (dynamic_cast<const ScatterPlot*>(plot.get()) == nullptr) {
            labelled.push_back(plot.get());
        }
    }
    return labelled;
}

std::string utils_plotKindName(const BasePlot& plot) {
    if (dynamic_cast<const LinePlot*>(&plot) != nullptr) {
        return "line";
    }
    if (dynamic_cast<const BarPlot*>(&plot) != nullptr) {
        return "bar";
    }
    if (dynamic_cast<const CandlestickPlot*>(&plot) != nullptr) {
        return "candlestick";
    }
    if (dynamic_cast<const ScatterPlot*>(&plot) != nullptr) {
        return "scatter";
    }
    return "plot";
}

std::vector<LegendItemGlm> utils_legendItems(const LegendEntries& entries, const JointPlotData& plots) {
    return std::visit(ItemsOf{plots}, entries);
}
