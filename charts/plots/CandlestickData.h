#pragma once

#include <cstddef>

#include "plots/FourValueData.h"

// Open, high, low and close per x position. Views the caller's arrays, which
// must stay alive and unchanged while the plot exists.
class CandlestickData : public FourValueData {
public:
    // Arrays of different lengths are seen only up to the shortest, so that
    // no index valid for one of them reads past another.
    CandlestickData(const float* open, std::size_t nOpen, const float* high, std::size_t nHigh, const float* low,
                    std::size_t nLow, const float* close, std::size_t nClose);

    // The candle at xIndex when mouseY is within its low-to-high span widened
    // by tolerance, or whatever mouseY is when ignoreDistance is set; mouseX is
    // not used. Nothing for an index outside the data.
    HoverValue getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                 std::optional<double> mouseX) const override;

    const StdPtrVector<float>& getMinVector() const override { return low; }
    const StdPtrVector<float>& getMaxVector() const override { return high; }

    // index in [0, numDatapoints).
    CandleValues candleAt(int index) const;

private:
    StdPtrVector<float> open;
    StdPtrVector<float> high;
    StdPtrVector<float> low;
    StdPtrVector<float> close;
};
