#pragma once

#include "scene/LinkedSubplot.h"

// The parts of a band that tests of the camera's and the axes' arithmetic
// set directly: a view edge, a tick anchor, a setting the calls only change
// through the whole record. Reads go through the band's own read-outs.
class BandInternals {
public:
    static Camera& camera(LinkedSubplot& band) { return band.camera; }
    static AxesObject& axes(LinkedSubplot& band) { return band.axes; }
    // A plot added without the first plot's setting up of view and ticks.
    static JointPlotData& plots(LinkedSubplot& band) { return band.plotData; }
    static BandSettings& settings(LinkedSubplot& band) { return band.bandSettings; }
};
