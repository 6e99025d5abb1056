#pragma once

#include <optional>

#include "scene/LinkedSubplot.h"

// The parts of a band that tests of the camera's, the axes' and the tag's
// arithmetic on a real band set or read directly: a view edge, a tick
// anchor, a setting the calls only change through the whole record, a plot
// added without the first plot's view. What callers read of a band goes
// through its own read-outs.
class BandInternals {
public:
    static Camera& camera(LinkedSubplot& band) { return band.camera; }
    static AxesObject& axes(LinkedSubplot& band) { return band.axes; }
    static BandSettings& settings(LinkedSubplot& band) { return band.bandSettings; }
    static JointPlotData& plots(LinkedSubplot& band) { return band.plotData; }
    static const AxisTickLabels& tickLabels(const LinkedSubplot& band) { return band.tickLabels; }
    static std::optional<LastValueTagPlacement> lastValueTagPlacement(LinkedSubplot& band) {
        return band.lastValueTag.placement();
    }

    // Shows exactly this part of data space and keeps y there (the
    // data-limits mode) until input moves it.
    static void holdView(LinkedSubplot& band, double left, double right, double bottom, double top) {
        band.bandSettings.camera.yAxisMode = 1;
        band.camera.left = left;
        band.camera.right = right;
        band.camera.bottom = bottom;
        band.camera.top = top;
    }
};
