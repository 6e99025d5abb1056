#pragma once

#include <vexmira/Plotter.h>

// The live call a case names: the newest point replaced, or points appended.
inline void sendLivePoints(Plotter& plotter, const LivePoints& points, bool newestOnly) {
    if (newestOnly) {
        plotter.updateNewestPoint(points);
    } else {
        plotter.appendPoints(points);
    }
}
