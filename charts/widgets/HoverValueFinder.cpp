#include "widgets/HoverValueFinder.h"

#include <algorithm>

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
    const auto& plots = band.plots().plots;
    const int count = static_cast<int>(plots.size());
    if (popupPlotCycle > count || popupPlotCycle < 1 || mode != 0) {
        popupPlotCycle = 1;
    }
    // mouseY and the tolerance are in the axis's units; each plot is asked in
    // its values, through its own reference on a percent axis.
    const double tolerance = kToleranceShareOfView * band.view().getViewHeight();
    // Lines drawn over the plots lie over them.
    if (const std::optional<double> price = band.drawingPriceNear(mouseX, mouseY, tolerance)) {
        return *price;
    }
    for (int i = count - popupPlotCycle; i >= 0; --i) {
        const BasePlot& plot = *plots[static_cast<std::size_t>(i)];
        const YAxisScale scale = band.plotYScale(static_cast<std::size_t>(i));
        const double mouseValue = scale.valueOf(mouseY);
        // The widest reach in values of the tolerance on either side.
        const double valueTolerance =
            std::max(scale.valueOf(mouseY + tolerance) - mouseValue, mouseValue - scale.valueOf(mouseY - tolerance));
        HoverValue value = plot.valueUnderMouse(dataIndex, mouseX, mouseValue, valueTolerance, mode == 0);
        if (value) {
            if (name != nullptr) {
                *name = plot.derivedName().value_or("");
            }
            return value;
        }
    }
    return std::nullopt;
}
