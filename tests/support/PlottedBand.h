#pragma once

#include <memory>
#include <vector>

#include "scene/LinkedSubplot.h"
#include "support/BandInternals.h"
#include "support/FakeSeriesPlot.h"

// Gives a band its first plot the way the plot calls do: the plot, then the
// view and ticks it starts with. values must outlive the band.
inline void giveFirstPlot(LinkedSubplot& band, const std::vector<float>& values) {
    band.addPlot(std::nullopt, [&values](const PlotContext&) { return std::make_unique<FakeSeriesPlot>(values); });
}

// The same, then shows points firstPoint to lastPoint and y from bottom to top
// and sets the ticks up for that view as the first plot does; y stays as set
// (data-limits mode). For tests of what a known view draws.
inline void giveFirstPlotInView(LinkedSubplot& band, const std::vector<float>& values, double firstPoint,
                                double lastPoint, double bottom, double top) {
    giveFirstPlot(band, values);
    const double delta = band.plots().getDelta();
    BandInternals::holdView(band, firstPoint * delta, lastPoint * delta, bottom, top);
    band.setXRange(firstPoint * delta, lastPoint * delta);
    band.retickY();
}
