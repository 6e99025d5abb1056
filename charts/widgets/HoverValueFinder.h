#pragma once

#include <string>

#include "plots/BasePlotData.h"

class LinkedSubplot;

// Finds the value the popup reports for the band under the mouse.
class HoverValueFinder {
public:
    // mode 0: the plot the popup cycle points to reports its value whatever
    // the mouse y; any other mode: only a plot whose data is near the mouse y.
    HoverValueFinder(const LinkedSubplot& band, int mode);

    // mouseY is in the units of the band's y scale. Scans the plots from the last added towards the first, starting
    // popupPlotCycle - 1 plots before the last, and returns the first value
    // found. popupPlotCycle returns to 1 (the last plot) once it has passed
    // the first plot, and outside mode 0, where it has no meaning. name, when
    // given, gets the name of the indicator plot that answered, or nothing.
    HoverValue find(int dataIndex, double mouseX, double mouseY, int& popupPlotCycle,
                    std::string* name = nullptr) const;

private:
    const LinkedSubplot& band;
    int mode;
};
