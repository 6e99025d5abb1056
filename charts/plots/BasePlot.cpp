/*
 * Supplies the defaults that plots inherit: widening a band's running bounds by the plot's own,
 * and answering the value popup from the plot's data object.
 */
#include "plots/BasePlot.h"

#include <algorithm>

void BasePlot::widenBounds(std::span<float> min, std::span<float> max, int firstChanged) const {
    const std::optional<IndexBounds> own = indexBounds();
    if (!own) {
        return;
    }
    const int count = static_cast<int>(std::min(min.size(), max.size()));
    // A negative firstChanged starts at 0; one at or past count changes nothing.
    for (int i = std::max(firstChanged, 0); i < count; ++i) {
        widenAt(min, max, static_cast<std::size_t>(i), own->min[i], own->max[i]);
    }
}

HoverValue BasePlot::valueUnderMouse(int dataIndex, double /*mouseX*/, double mouseY, double tolerance,
                                     bool ignoreDistance) const {
    return getPlotData()->getDataUnderMouse(dataIndex, mouseY, tolerance, ignoreDistance, std::nullopt);
}
