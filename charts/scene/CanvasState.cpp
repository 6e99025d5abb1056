/*
 * Holds what a canvas changes while it runs: a y-axis strip that only grows, and x limits in
 * data-spacing units that are rescaled as points arrive.
 */
#include "scene/CanvasState.h"

#include "scene/ViewGrowth.h"
#include "settings/Configs.h"

CanvasState::CanvasState(const Configs& configs)
    : yAxisStrip(configs.plotOptions.yAxisMarginPx),
      xAxisStrip(configs.plotOptions.xAxisMarginPx),
      yAxisOnRight(configs.plotOptions.yAxisOnRight),
      background(configs.backgroundColor) {}

CanvasLayout CanvasState::layout(double deviceWidth, double deviceHeight, double pixelRatio) const {
    return CanvasLayout({deviceWidth, deviceHeight, pixelRatio, static_cast<double>(yAxisStrip),
                         static_cast<double>(xAxisStrip), yAxisOnRight});
}

void CanvasState::widenYAxisStrip(int neededPx) {
    if (neededPx > yAxisStrip) {
        yAxisStrip = neededPx;
    }
}

void CanvasState::setXLimits(double lower, double upper) { limits = std::pair{lower, upper}; }

void CanvasState::followGrowth(int oldCount, int count) {
    if (!limits || count == oldCount) {
        return;
    }
    // Decided from the old upper limit and the old count, so it must come before either limit is
    // rewritten. The lower limit is passed false, so it stays put even when it lies at the newest
    // point.
    const bool follow = utils_showsNewest(limits->second, oldCount);
    limits->first = utils_xAfterGrowth(limits->first, oldCount, count, false);
    limits->second = utils_xAfterGrowth(limits->second, oldCount, count, follow);
}
