#include "plots/BarData.h"

#include <algorithm>
#include <cmath>

BarData::BarData(std::optional<float> minValue, const float* y, size_t n)
    : minValue(minValue.value_or(0.0f)), yData{y, n}, lowerEnds(n), upperEnds(n) {
    setNumDatapoints(indexCount(n));
    for (size_t i = 0; i < n; ++i) {
        // A missing value is a missing bar, not a bar of the base's height.
        const bool missing = std::isnan(y[i]);
        lowerEnds[i] = missing ? y[i] : std::min(this->minValue, y[i]);
        upperEnds[i] = missing ? y[i] : std::max(this->minValue, y[i]);
    }
    minVector = {lowerEnds.data(), lowerEnds.size()};
    maxVector = {upperEnds.data(), upperEnds.size()};
}

HoverValue BarData::getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                      std::optional<double> /*mouseX*/) const {
    if (xIndex < 0 || xIndex >= numDatapoints) {
        return std::nullopt;
    }
    const float height = yData[xIndex];
    if (!ignoreDistance && !withinBand(mouseY, minVector[xIndex], maxVector[xIndex], tolerance)) {
        return std::nullopt;
    }
    return static_cast<double>(height);
}
