#pragma once

#include "settings/PlotterSettings.h"

// Markers that live calls add and replace after the plot was added (scatter).
// The markers come checked by the public calls. Changing them touches the CPU
// side only and returns the lowest data index whose markers changed;
// uploadChanges then writes the markers that moved to the GPU, once for a
// burst of changes (the canvas's GL context current).
class GrowingMarkers {
public:
    virtual int appendMarkers(const LiveMarkers& markers) = 0;
    // Replaces the markers on the newest point, at newestIndex, by these.
    virtual int replaceNewestMarkers(const LiveMarkers& markers, int newestIndex) = 0;
    virtual void uploadChanges() = 0;

protected:
    ~GrowingMarkers() = default;
};
