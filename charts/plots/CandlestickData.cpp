#include "plots/CandlestickData.h"

#include <algorithm>

CandlestickData::CandlestickData(const float* open, std::size_t nOpen, const float* high, std::size_t nHigh,
                                 const float* low, std::size_t nLow, const float* close, std::size_t nClose) {
    setNumDatapoints(indexCount(std::min({nOpen, nHigh, nLow, nClose})));
    const auto count = static_cast<std::size_t>(numDatapoints);
    this->open = {open, count};
    this->high = {high, count};
    this->low = {low, count};
    this->close = {close, count};
}

HoverValue CandlestickData::getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                              std::optional<double> /*mouseX*/) const {
    if (xIndex < 0 || xIndex >= numDatapoints) {
        return std::nullopt;
    }
    const CandleValues candle = candleAt(xIndex);
    if (!ignoreDistance && !withinBand(mouseY, candle.low, candle.high, tolerance)) {
        return std::nullopt;
    }
    return candle;
}

CandleValues CandlestickData::candleAt(int index) const {
    return {open[index], high[index], low[index], close[index]};
}
