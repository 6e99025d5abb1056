/*
 * Keeps the four price series of a candlestick plot at one common length and finds the candle
 * under the mouse. The constructor cuts the series to the shortest, and append and setNewest pass
 * each new price on to its own series.
 */
#include "plots/CandlestickData.h"

#include <algorithm>

namespace {

// Lengths 5, 5, 4 and 5 give 4, so each index has all four prices; the INT_MAX cap keeps indices
// within int.
std::size_t shortest(std::size_t nOpen, std::size_t nHigh, std::size_t nLow, std::size_t nClose) {
    return std::min({nOpen, nHigh, nLow, nClose, static_cast<std::size_t>(INT_MAX)});
}

}  // namespace

CandlestickData::CandlestickData(const float* open, std::size_t nOpen, const float* high, std::size_t nHigh,
                                 const float* low, std::size_t nLow, const float* close, std::size_t nClose)
    : open(open, shortest(nOpen, nHigh, nLow, nClose)),
      high(high, shortest(nOpen, nHigh, nLow, nClose)),
      low(low, shortest(nOpen, nHigh, nLow, nClose)),
      close(close, shortest(nOpen, nHigh, nLow, nClose)) {
    setNumDatapoints(indexCount(shortest(nOpen, nHigh, nLow, nClose)));
}

void CandlestickData::append(const LivePlotValues& candles) {
    open.append(candles.open);
    high.append(candles.high);
    low.append(candles.low);
    close.append(candles.close);
    // The count comes from open alone, so the four spans appended must be equally long.
    setNumDatapoints(indexCount(open.values().size));
}

void CandlestickData::setNewest(const LivePlotValues& candle) {
    open.setNewest(candle.open.front());
    high.setNewest(candle.high.front());
    low.setNewest(candle.low.front());
    close.setNewest(candle.close.front());
}

HoverValue CandlestickData::getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                              std::optional<double> /*mouseX*/) const {
    if (xIndex < 0 || xIndex >= numDatapoints) {
        return std::nullopt;
    }
    const CandleValues candle = candleAt(xIndex);
    // The whole low to high span counts, not just the body: low 10, high 12 and tolerance 0.5
    // accept a mouseY strictly between 9.5 and 12.5.
    if (!ignoreDistance && !withinBand(mouseY, candle.low, candle.high, tolerance)) {
        return std::nullopt;
    }
    return candle;
}

// Does no range check; getDataUnderMouse tests the index before calling.
CandleValues CandlestickData::candleAt(int index) const {
    return {open.values()[index], high.values()[index], low.values()[index], close.values()[index]};
}
