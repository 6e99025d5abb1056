/*
 * Finds the positions of the highest high and lowest low with one shared scan, run separately over
 * each list, so the two indices are independent.
 */
#include "PriceExtremes.h"

#include <cmath>
#include <functional>

namespace {

template <typename Better>
std::optional<int> indexOfExtreme(const std::vector<float>& values, Better better) {
    std::optional<int> found;
    for (size_t i = 0; i < values.size(); ++i) {
        // Strict comparison keeps the first of equals: 3, NaN, 5, 5 gives index 2.
        if (std::isfinite(values[i]) && (!found || better(values[i], values[static_cast<size_t>(*found)]))) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace

std::optional<PriceExtremes> findPriceExtremes(const std::vector<float>& high, const std::vector<float>& low) {
    const std::optional<int> highest = indexOfExtreme(high, std::greater<float>());
    const std::optional<int> lowest = indexOfExtreme(low, std::less<float>());
    if (!highest || !lowest) {
        return std::nullopt;
    }
    return PriceExtremes{*highest, *lowest};
}
