// Indicator arithmetic on 10 million candles: the time to compute each kind
// over the whole series, and the cost of one live tick (a new point appended,
// and the newest point replaced) once the series is that long. GL-free: it
// measures what the library adds to every appendPoints and updateNewestPoint
// call per indicator, not the plots' upload.
//   build/bench/vexmira-indicator-bench [CANDLES [TICKS]]

#include <ctime>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RandomWalkCandles.h"
#include "indicators/IndicatorSeries.h"

namespace {

// Processor time of this thread: on a machine shared with other work, wall
// time would count the time the thread waited for a core.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Case {
    IndicatorKind kind;
    IndicatorSettings settings;
};

IndicatorSettings withPeriod(int period, int volumePlotIdx = -1) {
    IndicatorSettings settings;
    settings.period = period;
    settings.volumePlotIdx = volumePlotIdx;
    return settings;
}

constexpr std::size_t kBatch = 1000;

}  // namespace

int main(int argc, char** argv) {
    const std::size_t candles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
    const std::size_t ticks = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100'000;
    RandomWalkCandles walk = makeRandomWalkCandles(candles + ticks, 11);
    std::vector<float> volume(walk.close.size());
    for (std::size_t i = 0; i < volume.size(); ++i) {
        volume[i] = 1000.0f + static_cast<float>((i * 7919) % 5000);
    }
    const auto inputsUpTo = [&](std::size_t count) {
        return IndicatorInputs{{walk.close.data(), count},
                               {walk.high.data(), count},
                               {walk.low.data(), count},
                               {volume.data(), count}};
    };

    const std::vector<Case> cases = {
        {IndicatorKind::sma, withPeriod(20)},     {IndicatorKind::sma, withPeriod(200)},
        {IndicatorKind::ema, withPeriod(20)},     {IndicatorKind::wma, withPeriod(20)},
        {IndicatorKind::bollinger, withPeriod(20)}, {IndicatorKind::rsi, withPeriod(14)},
        {IndicatorKind::macd, IndicatorSettings{}}, {IndicatorKind::vwap, withPeriod(0, 1)},
        {IndicatorKind::vwap, withPeriod(20, 1)}, {IndicatorKind::atr, withPeriod(14)},
    };
    std::printf("%zu candles, %zu ticks each\n", candles, ticks);
    std::printf("Processor time of one thread; a tick appended: median of batches of %zu.\n", kBatch);
    std::printf("| Indicator | Full computation (s) | Append one point (ns) | Replace the newest (ns) |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (const Case& c : cases) {
        IndicatorSeries series(c.kind, c.settings);
        double start = threadSeconds();
        series.extend(inputsUpTo(candles));
        const double full = (threadSeconds() - start);

        // In batches, and the median batch: the one tick that doubles the
        // outputs' storage (amortised O(1)) is not what a tick costs.
        std::vector<double> batches;
        for (std::size_t count = candles; count + kBatch <= candles + ticks;) {
            start = threadSeconds();
            for (std::size_t end = count + kBatch; count < end;) {
                series.extend(inputsUpTo(++count));
            }
            batches.push_back((threadSeconds() - start) / kBatch * 1e9);
        }
        std::nth_element(batches.begin(), batches.begin() + batches.size() / 2, batches.end());
        const double append = batches[batches.size() / 2];

        const IndicatorInputs all = inputsUpTo(series.size());
        start = threadSeconds();
        for (std::size_t t = 0; t < ticks; ++t) {
            series.replaceNewest(all);
        }
        const double replace = (threadSeconds() - start) / static_cast<double>(ticks) * 1e9;
        std::printf("| %s | %.3f | %.0f | %.0f |\n", indicatorLabel(c.kind, c.settings).c_str(), full, append,
                    replace);
    }
    return 0;
}
