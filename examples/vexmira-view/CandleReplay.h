#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>
#include <vexmira/Plotter.h>

// One state of a forming candle.
struct CandleTick {
    float open;
    float high;
    float low;
    float close;
};

// How a candle forms in a replay: it opens, reaches the extreme on the far
// side of its close first, then the other one, then closes. Every tick keeps
// open, high, low and close consistent; the last tick is the candle itself.
std::vector<CandleTick> candleTicks(float open, float high, float low, float close);

// Plays candles as a live feed from a thread of its own: each candle arrives
// as its ticks, the first appended and the others replacing it, at
// candlesPerSecond candles a second. pointsOf(i, tick, first) gives the points
// to feed for candle i at that tick (first: the tick that appends it). Stops
// at the last candle, when the plotter refuses points (its window closed), or
// when destroyed.
class CandleReplay {
public:
    using PointsOf = std::function<LivePoints(std::size_t, const CandleTick&, bool)>;

    CandleReplay(Plotter& plotter, std::vector<CandleTick> candles, double candlesPerSecond, PointsOf pointsOf);
    ~CandleReplay();

    CandleReplay(const CandleReplay&) = delete;
    CandleReplay& operator=(const CandleReplay&) = delete;

private:
    void play(Plotter& plotter, std::vector<CandleTick> candles, double candlesPerSecond, PointsOf pointsOf);

    std::atomic<bool> stopping{false};
    std::thread thread;
};
