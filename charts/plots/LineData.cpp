#include "plots/LineData.h"

#include <algorithm>
#include <cmath>

LineData::LineData(const float* y, std::size_t n) : yData(y, static_cast<std::size_t>(indexCount(n))) {
    setNumDatapoints(indexCount(n));
}

void LineData::append(std::span<const float> values) {
    yData.append(values);
    setNumDatapoints(indexCount(yData.values().size));
}

HoverValue LineData::getDataUnderMouse(int /*xIndex*/, double mouseY, double tolerance, bool ignoreDistance,
                                       std::optional<double> mouseX) const {
    const std::optional<double> value = valueAt(mouseX.value());
    if (!value || !(ignoreDistance || withinBand(mouseY, *value, *value, tolerance))) {
        return std::nullopt;
    }
    return *value;
}

std::optional<double> LineData::valueAt(double x) const {
    if (numDatapoints == 0) {
        return std::nullopt;
    }
    // Decided in double before any conversion: a huge or NaN x never reaches
    // an int. The quotient can round across a point; the products i * xDelta
    // decide which spacing x is in.
    double i = std::floor(x / xDelta);
    if (x < i * xDelta) {
        i -= 1.0;
    } else if (x >= (i + 1.0) * xDelta) {
        i += 1.0;
    }
    if (!(i >= -1.0 && i < numDatapoints)) {
        return std::nullopt;
    }
    const int index = static_cast<int>(i);
    const StdPtrVector<float>& y = yData.values();
    double value = y[std::max(index, 0)];
    if (index >= 0) {
        const int next = std::min(index + 1, numDatapoints - 1);
        const float rise = y[next] - y[index];
        value += (x - index * xDelta) * rise / xDelta;
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
