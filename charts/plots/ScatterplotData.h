#pragma once

#include <cstddef>
#include <span>
#include <unordered_set>
#include <vector>

#include "plots/OneValueData.h"
#include "core/XDataTypes.h"

class SharedXData;

// Points of a scatter plot: each an x data index of its band and a y value.
// Dates are turned into indices once, here; index x values and y values are
// views of the caller's arrays, which must stay alive and unchanged while the
// plot exists, until the first live change copies the points into storage
// the plot owns, in index order. The point count is left 0: a scatter plot
// never sets its band's count or spacing.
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
    // The views move with every live change: take them again afterwards.
    const StdPtrVector<int>& getXIndices() const { return xIndices; }
    // Once owned, the points lie in index order, those of one index in the
    // order they came, so the first point at an index stays the first.
    bool inIndexOrder() const { return owned; }
    // Where the points at or after data index `index` begin: 0 while the
    // points are the caller's, in whatever order they came.
    std::size_t firstPointFrom(int index) const;

    // Live changes. Each returns the position of the first point that moved
    // or changed; all points after it may have moved too.
    // Adds points behind those already at their indices: O(1) amortised for a
    // point at or after the last index, O(points after it) elsewhere.
    std::size_t appendPoints(std::span<const int> x, std::span<const float> y);
    // Replaces every point at `index` by points there with the values y (none
    // removes them).
    std::size_t replacePointsAt(int index, std::span<const float> y);

private:
    void takeOwnership();
    void viewOwned();

    bool owned = false;
    std::vector<int> ownedX;
    std::vector<float> ownedY;
    std::vector<int> convertedXIndices;
    StdPtrVector<int> xIndices;
    StdPtrVector<float> yData;
    // Hovering an index without a point costs no scan.
    std::unordered_set<int> xIndexSet;
};
