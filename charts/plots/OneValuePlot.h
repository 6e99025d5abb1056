/*
 * Answers the bounds, legend and value mark queries of plots with one y per point, using just the
 * data and colour a subclass supplies.
 */
#pragma once

#include <cmath>
#include <glm/vec4.hpp>

#include <optional>

#include "plots/BasePlot.h"
#include "plots/OneValueData.h"

class OneValuePlot : public BasePlot {
public:
    // Narrows the return type, so the methods below reach the value and bound vectors without a
    // cast.
    const OneValueData* getPlotData() const override = 0;
    virtual glm::vec4 getPlotColor() const = 0;

    std::optional<IndexBounds> indexBounds() const override {
        const OneValueData* data = getPlotData();
        return IndexBounds{data->getMinVector(), data->getMaxVector()};
    }
    // The plot's colour at both ends.
    std::optional<SwatchColors> legendSwatch() const override {
        const glm::vec4 color = getPlotColor();
        return SwatchColors{color, color};
    }
    std::optional<ValueMark> valueMarkAt(int index) const override {
        const float value = getPlotData()->getYData()[index];
        // A NaN or infinite value has no position to mark.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        return ValueMark{value, getPlotColor()};
    }
};
