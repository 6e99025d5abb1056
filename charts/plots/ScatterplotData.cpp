#include "plots/ScatterplotData.h"

#include <algorithm>
#include <cmath>

#include "scene/SharedXData.h"

namespace {

struct IndexView {
    const SharedXData& sharedXData;
    std::vector<int>& converted;

    StdPtrVector<int> operator()(const StdPtrVector<int>& indices) const { return indices; }
    template <typename Dates>
    StdPtrVector<int> operator()(const std::reference_wrapper<const Dates>& dates) const {
        converted = sharedXData.convertDateToIndex(dates.get());
        return {converted.data(), converted.size()};
    }
};

}  // namespace

ScatterplotData::ScatterplotData(const ScatterX& x, const float* y, std::size_t n, const SharedXData& sharedXData)
    : xIndices(std::visit(IndexView{sharedXData, convertedXIndices}, x)) {
    xIndices.size = std::min(xIndices.size, n);
    yData = {y, xIndices.size};
    xIndexSet.insert(xIndices.data, xIndices.data + xIndices.size);
}

HoverValue ScatterplotData::getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                              std::optional<double> /*mouseX*/) const {
    if (!xIndexSet.contains(xIndex)) {
        return std::nullopt;
    }
    const int* first = std::find(xIndices.data, xIndices.data + xIndices.size, xIndex);
    const float y = yData[static_cast<int>(first - xIndices.data)];
    if (!std::isfinite(y) || !(ignoreDistance || withinBand(mouseY, y, y, tolerance))) {
        return std::nullopt;
    }
    return static_cast<double>(y);
}
