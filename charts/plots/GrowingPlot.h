#pragma once

#include "settings/PlotterSettings.h"

// A plot whose series grows and whose newest point changes after it was added
// (line, bar, candlestick, area). The values come checked by the public calls:
// one entry per point in the fields its kind's live input names
// (PlotKind::live), and exactly one point for setNewestValues on a non-empty
// series. Changing the values touches the CPU
// side only; uploadChanges then brings the GPU side up to date at once, so a
// burst of changes costs one upload.
class GrowingPlot {
public:
    virtual void appendValues(const LivePlotValues& values) = 0;
    virtual void setNewestValues(const LivePlotValues& values) = 0;
    // Points from firstChanged on changed since the last upload; writes only
    // the buckets above them to the GPU, and marks them for the window of raw
    // points, which writes those it holds at its next draw. Needs the
    // canvas's GL context current.
    virtual void uploadChanges(int firstChanged) = 0;

protected:
    ~GrowingPlot() = default;
};
