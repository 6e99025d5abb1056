#include "widgets/HoverValueFinder.h"

#include "overlays/DrawLine.h"
#include "plots/BasePlot.h"
#include "scene/LinkedSubplot.h"

namespace {

// Half-height of the band around a value within which the mouse counts as
// near it, as a share of the visible y range: the same feel at every zoom.
constexpr double kToleranceShareOfView = 0.025;

}  // namespace

HoverValueFinder::HoverValueFinder(const LinkedSubplot& band, int mode) : band(band), mode(mode) {}

HoverValue HoverValueFinder::find(int dataIndex, double mouseX, double mouseY, int& popupPlotCycle,
                                  std::string* name) const {
    const auto& plots = band.plotData.plots;
    const int count = static_cast<int>(plots.size());
    if (popupPlotCycle > count || popupPlotCycle < 1 || mode != 0) {
        popupPlotCycle = 1;
    }
    const double tolerance = kToleranceShareOfView * band.camera.getViewHeight();
    // Lines the user drew lie over the plots: the newest near the mouse answers first.
    for (auto line = band.drawLines.rbegin(); line != band.drawLines.rend(); ++line) {
        if (HoverValue value = (*line)->getDataUnderMouse(mouseX, mouseY, tolerance, false)) {
            return value;
        }
    }
    for (int i = count - popupPlotCycle; i >= 0; --i) {
        const BasePlot& plot = *plots[static_cast<std::size_t>(i)];
        HoverValue value = plot.valueUnderMouse(dataIndex, mouseX, mouseY, tolerance, mode == 0);
        if (value) {
            if (name != nullptr) {
                *name = plot.derivedName().value_or("");
            }
            return value;
        }
    }
    return std::nullopt;
}
