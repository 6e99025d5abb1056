#pragma once

#include <glm/vec4.hpp>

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
};
