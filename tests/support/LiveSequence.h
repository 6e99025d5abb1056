#pragma once

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

// A random live feed of one series for tests of the structures that follow it
// incrementally: rounds of appended points and replaced newest points, some
// values gaps (NaN). Each round reports the first point it changed.
struct LiveSequenceCase {
    const char* name;
    unsigned seed;
    int initialCount;
    int rounds;
    // Most points one append adds; 0: the rounds only replace the newest point.
    int maxAppend;
};

class LiveSequence {
public:
    explicit LiveSequence(const LiveSequenceCase& c) : params(c), random(c.seed) {
        for (int i = 0; i < c.initialCount; ++i) {
            push();
        }
    }

    // One round of one to three changes; returns the first index changed.
    int round() {
        int firstChanged = static_cast<int>(lows.size());
        const int changes = std::uniform_int_distribution<int>(1, 3)(random);
        for (int c = 0; c < changes; ++c) {
            const bool append = lows.empty() || (params.maxAppend > 0 && coin(random) < 0.5);
            if (append) {
                const int count = std::uniform_int_distribution<int>(1, std::max(params.maxAppend, 1))(random);
                for (int i = 0; i < count; ++i) {
                    push();
                }
            } else {
                const auto [low, high] = next();
                lows.back() = low;
                highs.back() = high;
                firstChanged = std::min(firstChanged, static_cast<int>(lows.size()) - 1);
            }
        }
        return firstChanged;
    }

    std::vector<float> lows;
    std::vector<float> highs;

private:
    void push() {
        const auto [low, high] = next();
        lows.push_back(low);
        highs.push_back(high);
    }

    std::pair<float, float> next() {
        if (coin(random) < 0.05) {
            return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
        }
        const float low = std::uniform_real_distribution<float>(-100.0f, 100.0f)(random);
        return {low, low + std::uniform_real_distribution<float>(0.0f, 10.0f)(random)};
    }

    LiveSequenceCase params;
    std::mt19937 random;
    std::uniform_real_distribution<double> coin{0.0, 1.0};
};

inline const LiveSequenceCase kLiveSequenceCases[] = {
    {"FromOnePointOneByOne", 1, 1, 400, 1},
    {"BurstsAcrossBucketEdges", 2, 7, 150, 20},
    {"LongHistoryWithTicks", 3, 5000, 200, 2},
    {"OnlyTheNewestChanges", 4, 513, 60, 0},
    {"LargeBursts", 5, 64, 20, 700},
};
