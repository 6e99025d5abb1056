#pragma once

#include <vexmira/Plotter.h>

#include <optional>
#include <vector>

#include "support/LastValueTagOff.h"

// Candles, a line and bars per point: one of each kind with raw-point windows
// and detail levels.
struct CandleLineBarSeries {
    std::vector<float> open, high, low, close, line, volume;

    void add(float o, float h, float l, float c, float y, float v) {
        open.push_back(o);
        high.push_back(h);
        low.push_back(l);
        close.push_back(c);
        line.push_back(y);
        volume.push_back(v);
    }
};

// Candles with a line over them, and bars in a band below, on a 400 × 300
// chart without the newest values' tags. The series must outlive it.
struct CandleLineBarChart {
    CandleLineBarChart(const CandleLineBarSeries& s, int candleMode) : plotter(PlotterArgs{400, 300}) {
        hideLastValueTags(plotter);
        CandlestickSettings candles;
        candles.mode = candleMode;
        plotter.candlestick(s.open, s.high, s.low, s.close, candles);
        plotter.line(s.line);
        plotter.addLinkedSubplot(0.3);
        plotter.bar(s.volume, std::nullopt, std::nullopt, 1);
    }

    std::vector<unsigned char> at(int first, int last) {
        plotter.setXLimits(first, last);
        return plotter._grabFrameBuffer(0, 0).bytes;
    }

    Plotter plotter;
};
