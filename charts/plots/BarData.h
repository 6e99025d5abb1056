#pragma once

#include <optional>
#include <vector>

#include "plots/OneValueData.h"

// Heights of a bar plot. Each bar spans from the base value to its own value,
// so bars below the base hang downwards; the per-index bounds cover both ends.
class BarData : public OneValueData {
public:
    BarData(std::optional<float> minValue, const float* y, size_t n);

    // A bar answers anywhere along its span, widened by the tolerance.
    HoverValue getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                 std::optional<double> mouseX) const override;
    const StdPtrVector<float>& getYData() const override { return yData; }
    const StdPtrVector<float>& getMinVector() const override { return minVector; }
    const StdPtrVector<float>& getMaxVector() const override { return maxVector; }

    // Where every bar starts.
    float minValue;

private:
    StdPtrVector<float> yData;
    std::vector<float> lowerEnds;
    std::vector<float> upperEnds;
    StdPtrVector<float> minVector;
    StdPtrVector<float> maxVector;
};
