#pragma once

#include <glm/vec4.hpp>

#include <optional>

#include "plots/BasePlot.h"
#include "plots/FourValueData.h"

// Colours of a plot that draws rising and falling candles differently.
struct UpDownColors {
    glm::vec4 up;
    glm::vec4 down;
};

class FourValuePlot : public BasePlot {
public:
    const FourValueData* getPlotData() const override = 0;
    virtual UpDownColors getPlotColor() const = 0;

    std::optional<IndexBounds> indexBounds() const override {
        const FourValueData* data = getPlotData();
        return IndexBounds{data->getMinVector(), data->getMaxVector()};
    }
    // The up colour at the left end, the down colour at the right end.
    std::optional<SwatchColors> legendSwatch() const override {
        const UpDownColors colors = getPlotColor();
        return SwatchColors{colors.up, colors.down};
    }
};
