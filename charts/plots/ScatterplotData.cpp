/*
 * Keeps a scatter plot's points as two parallel views, which start on the caller's arrays, or on
 * indices converted from dates, and move to sorted vectors held here at the first live change.
 * Both live changes take ownership first, edit ownedX and ownedY at the same positions, then call
 * viewOwned, because a vector edit can move its storage and leave the views dangling. xIndexSet
 * holds the indices in use, so a hover can be turned away without a scan.
 */
#include "plots/ScatterplotData.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/SharedXData.h"

namespace {

// Visitor over the two forms of x. Dates are written to converted, the plot's convertedXIndices,
// which must be declared before xIndices so that it already exists when this runs.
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
    // Trimmed before yData and the set are built, so all agree: 5 indices with 3 values keep 3
    // points.
    xIndices.size = std::min(xIndices.size, n);
    yData = {y, xIndices.size};
    xIndexSet.insert(xIndices.data, xIndices.data + xIndices.size);
}

HoverValue ScatterplotData::getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                              std::optional<double> /*mouseX*/) const {
    if (!xIndexSet.contains(xIndex)) {
        return std::nullopt;
    }
    // A linear scan, since the caller's points may be in any order; the set has already shown that
    // a match exists.
    const int* first = std::find(xIndices.data, xIndices.data + xIndices.size, xIndex);
    const float y = yData[static_cast<int>(first - xIndices.data)];
    if (!std::isfinite(y) || !(ignoreDistance || withinBand(mouseY, y, y, tolerance))) {
        return std::nullopt;
    }
    return static_cast<double>(y);
}

std::size_t ScatterplotData::firstPointFrom(int index) const {
    if (!owned) {
        return 0;
    }
    return static_cast<std::size_t>(std::lower_bound(ownedX.begin(), ownedX.end(), index) - ownedX.begin());
}

void ScatterplotData::takeOwnership() {
    if (owned) {
        return;
    }
    std::vector<std::size_t> order(xIndices.size);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts positions rather than points, so x and y move together: x of {5, 2, 5} gives the order
    // {1, 0, 2}.
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return xIndices.data[a] < xIndices.data[b]; });
    ownedX.reserve(order.size());
    ownedY.reserve(order.size());
    for (const std::size_t i : order) {
        ownedX.push_back(xIndices.data[i]);
        ownedY.push_back(yData.data[i]);
    }
    // The views may still point at the emptied vector, so viewOwned must run before they are read
    // again.
    convertedXIndices = {};
    owned = true;
}

void ScatterplotData::viewOwned() {
    xIndices = {ownedX.data(), ownedX.size()};
    yData = {ownedY.data(), ownedY.size()};
}

std::size_t ScatterplotData::appendPoints(std::span<const int> x, std::span<const float> y) {
    takeOwnership();
    std::size_t firstChanged = ownedX.size();
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        // Past any equal indices: adding 5 to {2, 5, 5, 8} inserts at position 3.
        const auto at = std::upper_bound(ownedX.begin(), ownedX.end(), x[i]);
        const auto position = at - ownedX.begin();
        ownedX.insert(at, x[i]);
        ownedY.insert(ownedY.begin() + position, y[i]);
        firstChanged = std::min(firstChanged, static_cast<std::size_t>(position));
        xIndexSet.insert(x[i]);
    }
    viewOwned();
    return firstChanged;
}

std::size_t ScatterplotData::replacePointsAt(int index, std::span<const float> y) {
    takeOwnership();
    const auto [first, last] = std::equal_range(ownedX.begin(), ownedX.end(), index);
    const auto position = first - ownedX.begin();
    // Both offsets are taken before ownedX is erased, which would invalidate first and last.
    ownedY.erase(ownedY.begin() + position, ownedY.begin() + (last - ownedX.begin()));
    ownedX.erase(first, last);
    ownedX.insert(ownedX.begin() + position, y.size(), index);
    ownedY.insert(ownedY.begin() + position, y.begin(), y.end());
    if (y.empty()) {
        xIndexSet.erase(index);
    } else {
        xIndexSet.insert(index);
    }
    viewOwned();
    return static_cast<std::size_t>(position);
}
