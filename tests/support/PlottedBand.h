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

// The same, then shows points firstPoint to lastPoint and y from bottom to top
// and sets the ticks up for that view as the first plot does; y stays as set
// (data-limits mode). For tests of what a known view draws.
inline void giveFirstPlotInView(LinkedSubplot& band, const std::vector<float>& values, double firstPoint,
                                double lastPoint, double bottom, double top) {
    giveFirstPlot(band, values);
    const double delta = band.plotData.getDelta();
    band.cameraSettings.yAxisMode = 1;
    band.camera.left = firstPoint * delta;
    band.camera.right = lastPoint * delta;
    band.camera.bottom = bottom;
    band.camera.top = top;
    band.axes.initXTicks(static_cast<int>(values.size()));
    band.axes.initYTicks();
}
