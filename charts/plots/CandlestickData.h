#pragma once

#include <cstddef>

#include "settings/PlotterSettings.h"
#include "plots/FourValueData.h"
#include "plots/SeriesStorage.h"

// Open, high, low and close per x position. Views the caller's arrays, which
// must stay alive and unchanged while the plot exists, until the candles first
// grow or change: from then on it holds a copy of its own.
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

    const StdPtrVector<float>& getMinVector() const override { return low.values(); }
    const StdPtrVector<float>& getMaxVector() const override { return high.values(); }
    const StdPtrVector<float>& getCloseVector() const { return close.values(); }

    // Candles as the public calls checked them: open, high, low and close of
    // one length, and for setNewest exactly one candle on a non-empty series.
    void append(const LivePlotValues& candles);
    void setNewest(const LivePlotValues& candle);

    // index in [0, numDatapoints).
    CandleValues candleAt(int index) const;

private:
    SeriesStorage open;
    SeriesStorage high;
    SeriesStorage low;
    SeriesStorage close;
};
