/*
 * Keeps a bar series' values together with the lower and upper end of each bar, which serve as its
 * bounds and its hover span. The constructor, append and setNewest all go through setEnds, so the
 * ends stay in step with the values.
 */
#include "plots/BarData.h"

#include <algorithm>
#include <cmath>

BarData::BarData(std::optional<float> minValue, const float* y, size_t n)
    : minValue(minValue.value_or(0.0f)), yData{y, n}, lowerEnds(n), upperEnds(n) {
    setNumDatapoints(indexCount(n));
    for (size_t i = 0; i < n; ++i) {
        setEnds(i, y[i]);
    }
    refreshViews();
}

void BarData::setEnds(std::size_t index, float value) {
    // A missing value is a missing bar, not a bar of the base's height.
    const bool missing = std::isnan(value);
    // With base 0, a value of -3 gives the ends -3 and 0, and a value of 5 gives 0 and 5.
    lowerEnds[index] = missing ? value : std::min(minValue, value);
    upperEnds[index] = missing ? value : std::max(minValue, value);
}

void BarData::refreshViews() {
    minVector = {lowerEnds.data(), lowerEnds.size()};
    maxVector = {upperEnds.data(), upperEnds.size()};
}

void BarData::append(std::span<const float> values) {
    yData.append(values);
    const std::size_t first = lowerEnds.size();
    lowerEnds.resize(first + values.size());
    upperEnds.resize(first + values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        setEnds(first + i, values[i]);
    }
    // The resize may have moved the vectors' storage, so the views must be taken again; setNewest
    // writes in place and can keep them.
    refreshViews();
    setNumDatapoints(indexCount(yData.values().size));
}

void BarData::setNewest(float value) {
    yData.setNewest(value);
    setEnds(lowerEnds.size() - 1, value);
}

HoverValue BarData::getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                      std::optional<double> /*mouseX*/) const {
    if (xIndex < 0 || xIndex >= numDatapoints) {
        return std::nullopt;
    }
    const float height = yData.values()[xIndex];
    // A missing bar has NaN ends, which withinBand rejects, so it answers only under
    // ignoreDistance.
    if (!ignoreDistance && !withinBand(mouseY, minVector[xIndex], maxVector[xIndex], tolerance)) {
        return std::nullopt;
    }
    return static_cast<double>(height);
}
