#pragma once

#include <cmath>
#include <limits>

// Exponentially weighted mean, each new value weighted alpha and the mean so
// far 1 - alpha, seeded with the first value (pandas' ewm(adjust=False,
// ignore_na=True)). Missing values are skipped: the mean carries over them.
// Undefined until minPeriods values have come.
class EwmMean {
public:
    EwmMean(double alpha, long long minPeriods) : alpha(alpha), minPeriods(minPeriods) {}

    // Takes the next value and returns the mean after it.
    double add(double x) {
        if (!std::isnan(x)) {
            mean = observed == 0 ? x : (1.0 - alpha) * mean + alpha * x;
            ++observed;
        }
        return value();
    }

    double value() const { return observed >= minPeriods ? mean : std::numeric_limits<double>::quiet_NaN(); }

private:
    double alpha;
    long long minPeriods;
    double mean = 0.0;
    long long observed = 0;
};
