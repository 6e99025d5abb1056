#pragma once

#include <glm/vec4.hpp>

#include "plots/BasePlot.h"
#include "plots/OneValueData.h"

class OneValuePlot : public BasePlot {
public:
    const OneValueData* getPlotData() const override = 0;
    virtual glm::vec4 getPlotColor() const = 0;
};
