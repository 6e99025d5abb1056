#pragma once

#include <vexmira/Plotter.h>

// Turns off the newest value's tag and its dotted line in every band of the
// active subplot, for tests of what plots and axes draw: the line crosses the
// plotting area in the plot's colour and the tag covers the y labels.
inline void hideLastValueTags(Plotter& plotter) {
    YAxisSettings settings;
    settings.showLastValue = false;
    plotter.setYAxisSettings(settings);
}
