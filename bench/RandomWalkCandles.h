#pragma once

// Synthetic daily candles for the benchmarks: a log-normal random walk, so
// every run and every benchmark draws the same kind of series.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

struct RandomWalkCandles {
    std::vector<float> open, high, low, close;
};

inline RandomWalkCandles makeRandomWalkCandles(std::size_t count, unsigned seed) {
    RandomWalkCandles c;
    for (auto* v : {&c.open, &c.high, &c.low, &c.close}) {
        v->resize(count);
    }
    std::mt19937 rng(seed);
    std::normal_distribution<float> step(0.0f, 0.01f);
    float price = 100.0f;
    for (std::size_t i = 0; i < count; ++i) {
        c.open[i] = price;
        price *= std::exp(step(rng));
        c.close[i] = price;
        c.high[i] = std::max(c.open[i], c.close[i]) * 1.004f;
        c.low[i] = std::min(c.open[i], c.close[i]) * 0.996f;
    }
    return c;
}
