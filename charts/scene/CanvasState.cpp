#include "scene/CanvasState.h"

#include "scene/ViewGrowth.h"
#include "settings/Configs.h"

CanvasState::CanvasState(const Configs& configs)
    : yAxisStrip(configs.plotOptions.yAxisMarginPx), background(configs.backgroundColor) {}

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
    const bool follow = utils_showsNewest(limits->second, oldCount);
    limits->first = utils_xAfterGrowth(limits->first, oldCount, count, false);
    limits->second = utils_xAfterGrowth(limits->second, oldCount, count, follow);
}
