#pragma once

#include <memory>
#include <vector>

#include "scene/LinkedSubplot.h"
#include "support/FakeSeriesPlot.h"

// Gives a band its first plot the way the plot calls do: the plot, then the
// view and ticks it starts with. values must outlive the band.
inline void giveFirstPlot(LinkedSubplot& band, const std::vector<float>& values) {
    band.plotData.addPlot(std::make_unique<FakeSeriesPlot>(values));
    band.setupFirstPlot(static_cast<int>(values.size()));
}
