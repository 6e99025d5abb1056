#pragma once

#include <cstddef>

#include "plots/OneValueData.h"
#include "plots/SeriesStorage.h"

// One series of y values, point i at x = i * xDelta. Views the caller's
// array, which must stay alive and unchanged while the plot exists, until the
// series first grows or changes: from then on it holds a copy of its own.
class LineData : public OneValueData {
public:
    LineData(const float* y, std::size_t n);

    // The y of the line at mouseX, interpolated between its two neighbouring
    // points; xIndex is not used. mouseX must be given (std::bad_optional_access
    // otherwise). Nothing for a mouseX outside [-xDelta, n * xDelta), or where
    // the line has a gap (a non-finite value at either neighbour).
    HoverValue getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                 std::optional<double> mouseX) const override;

    const StdPtrVector<float>& getYData() const override { return yData.values(); }
    const StdPtrVector<float>& getMinVector() const override { return yData.values(); }
    const StdPtrVector<float>& getMaxVector() const override { return yData.values(); }

    void append(std::span<const float> values);
    // The series must not be empty.
    void setNewest(float value) { yData.setNewest(value); }

private:
    std::optional<double> valueAt(double x) const;

    SeriesStorage yData;
};
