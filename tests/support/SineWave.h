#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// A smooth line of count values between 30 and 70 for charts that only need
// something drawn.
inline std::vector<float> sineWave(std::size_t count) {
    std::vector<float> y(count);
    for (std::size_t i = 0; i < y.size(); ++i) {
        y[i] = 50.0f + 20.0f * std::sin(0.05f * static_cast<float>(i));
    }
    return y;
}
