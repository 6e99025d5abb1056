#pragma once

#include <optional>
#include <vector>

// Where the highest high and the lowest low of a candle series are, by data
// point index. Non-finite prices are skipped; the first of equal extremes
// wins.
struct PriceExtremes {
    int highestHighIndex = 0;
    int lowestLowIndex = 0;
};

// Nothing when no high or no low is finite.
std::optional<PriceExtremes> findPriceExtremes(const std::vector<float>& high, const std::vector<float>& low);
