/*
 * Replays finished candles as if they were forming live. candleTicks splits a candle into four
 * states, and play feeds them to the plotter from the replay's own thread, appending the first and
 * replacing it with the rest. The destructor ends the thread through the shared stopping flag.
 */
#include "CandleReplay.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>

// Open 10, high 14, low 9, close 12 closes at 10, 9, 14, then 12. An equal open and close counts
// as rising.
std::vector<CandleTick> candleTicks(float open, float high, float low, float close) {
    const bool rising = close >= open;
    // A rising candle dips first, a falling one spikes first.
    const CandleTick firstExtreme = rising ? CandleTick{open, open, low, low} : CandleTick{open, high, open, high};
    const CandleTick secondExtreme = rising ? CandleTick{open, high, low, high} : CandleTick{open, high, low, low};
    return {{open, open, open, open}, firstExtreme, secondExtreme, {open, high, low, close}};
}

// The plotter is held by reference and must outlive the replay.
CandleReplay::CandleReplay(Plotter& plotter, std::vector<CandleTick> candles, double candlesPerSecond,
                           PointsOf pointsOf)
    : thread(&CandleReplay::play, this, std::ref(plotter), std::move(candles), candlesPerSecond,
             std::move(pointsOf)) {}

CandleReplay::~CandleReplay() {
    // The flag must be set before join; a sleep in progress still runs to its end.
    stopping = true;
    thread.join();
}

void CandleReplay::play(Plotter& plotter, std::vector<CandleTick> candles, double candlesPerSecond,
                        PointsOf pointsOf) {
    using Clock = std::chrono::steady_clock;
    // Four ticks make a candle, so 2 candles a second give 125 ms. The lower bound avoids dividing
    // by zero.
    const auto tickPeriod = std::chrono::duration<double>(1.0 / (std::max(candlesPerSecond, 1e-3) * 4.0));
    auto next = Clock::now();
    for (std::size_t i = 0; i < candles.size() && !stopping; ++i) {
        const CandleTick& c = candles[i];
        const std::vector<CandleTick> ticks = candleTicks(c.open, c.high, c.low, c.close);
        for (std::size_t t = 0; t < ticks.size() && !stopping; ++t) {
            try {
                if (t == 0) {
                    plotter.appendPoints(pointsOf(i, ticks[t], true));
                } else {
                    plotter.updateNewestPoint(pointsOf(i, ticks[t], false));
                }
            } catch (const std::exception& e) {
                // An exception leaving the thread's function would terminate the program.
                std::cerr << "vexmira-view: replay stopped: " << e.what() << "\n";
                return;
            }
            // Stepping from the previous deadline, not the current time, keeps feeding time from
            // adding up as drift.
            next += std::chrono::duration_cast<Clock::duration>(tickPeriod);
            std::this_thread::sleep_until(next);
        }
    }
}
