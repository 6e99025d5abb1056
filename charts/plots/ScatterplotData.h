#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "plots/OneValueData.h"
#include "core/XDataTypes.h"

class SharedXData;

// Points of a scatter plot: each an x data index of its band and a y value.
// Dates are turned into indices once, here; index x values and y values are
// views of the caller's arrays, which must stay alive and unchanged while the
// plot exists. The point count is left 0: a scatter plot never sets its
// band's count or spacing.
class ScatterplotData : public OneValueData {
public:
    // Points pair x and y up to the shorter of the two (the public calls
    // refuse different lengths). Dates must label the x axis of sharedXData.
    ScatterplotData(const ScatterX& x, const float* y, std::size_t n, const SharedXData& sharedXData);

    // The views point into this object.
    ScatterplotData(const ScatterplotData&) = delete;
    ScatterplotData& operator=(const ScatterplotData&) = delete;

    // The first point at xIndex, within the tolerance of mouseY unless the
    // distance is ignored; nothing where no point is, or its value is missing.
    HoverValue getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                 std::optional<double> mouseX) const override;
    const StdPtrVector<float>& getYData() const override { return yData; }
    const StdPtrVector<float>& getMinVector() const override { return yData; }
    const StdPtrVector<float>& getMaxVector() const override { return yData; }

    // Point i lies at data index getXIndices()[i] with value getYData()[i].
    const StdPtrVector<int>& getXIndices() const { return xIndices; }

private:
    std::vector<int> convertedXIndices;
    StdPtrVector<int> xIndices;
    StdPtrVector<float> yData;
    // Hovering an index without a point costs no scan.
    std::unordered_set<int> xIndexSet;
};
