#pragma once

#include <optional>
#include <vector>

#include "plots/OneValueData.h"
#include "plots/SeriesStorage.h"

// Heights of a bar plot. Each bar spans from the base value to its own value,
// so bars below the base hang downwards; the per-index bounds cover both ends.
class BarData : public OneValueData {
public:
    BarData(std::optional<float> minValue, const float* y, size_t n);

    // A bar answers anywhere along its span, widened by the tolerance.
    HoverValue getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                 std::optional<double> mouseX) const override;
    const StdPtrVector<float>& getYData() const override { return yData.values(); }
    const StdPtrVector<float>& getMinVector() const override { return minVector; }
    const StdPtrVector<float>& getMaxVector() const override { return maxVector; }

    // The series grows or its newest bar changes: its values are copied from
    // then on. setNewest needs a non-empty series.
    void append(std::span<const float> values);
    void setNewest(float value);

    // Where every bar starts.
    float minValue;

private:
    void setEnds(std::size_t index, float value);
    void refreshViews();

    SeriesStorage yData;
    std::vector<float> lowerEnds;
    std::vector<float> upperEnds;
    StdPtrVector<float> minVector;
    StdPtrVector<float> maxVector;
};
