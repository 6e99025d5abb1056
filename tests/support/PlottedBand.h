#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/BandView.h"
#include "scene/LinkedSubplot.h"
#include "support/FakeSeriesPlot.h"

// Shows this part of data space, as input moves the view (the ticks follow
// in the next frame), and keeps y there (the axis unpinned, bounded by the
// data) until input moves it.
inline void holdView(LinkedSubplot& band, const BandView& view) {
    const double delta = band.plots().getDelta();
    band.pinYAxis(false);
    band.showDataIndices(view.left / delta, view.right / delta);
    band.showYRange(view.bottom, view.top);
}

// Changes the band's y-axis settings the way the settings calls do: the
// whole record at once, the fit's margin kept.
inline void changeYAxis(LinkedSubplot& band, const std::function<void(BackendAxisSettings&)>& change) {
    BackendAxisSettings y = band.settings().yAxis;
    change(y);
    band.setYAxisSettings(y, band.settings().camera.yFitMargin);
}

// Adds a plot the test built through the band's own call, as the plot calls
// add theirs: the first one sets up the band's view and ticks.
template <typename Plot>
Plot& addBuiltPlot(LinkedSubplot& band, std::unique_ptr<Plot> plot) {
    Plot& added = *plot;
    // The factory is copied into a std::function: the plot waits in a shared slot.
    auto slot = std::make_shared<std::unique_ptr<Plot>>(std::move(plot));
    band.addPlot(std::nullopt, [slot](const PlotContext&) -> std::unique_ptr<BasePlot> { return std::move(*slot); });
    return added;
}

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
    band.pinYAxis(false);
    band.showYRange(bottom, top);
    const double delta = band.plots().getDelta();
    band.setXRange(firstPoint * delta, lastPoint * delta);
    band.retickY();
}
