#pragma once

#include <cmath>
#include <cstddef>

// The sum of the last `period` values of a series and how many of them are
// missing (NaN), kept up to date one point at a time. The running total is
// summed afresh from the window once every `period` points, so rounding
// never builds up over a long series and the cost stays O(1) amortised.
class WindowSum {
public:
    explicit WindowSum(std::size_t period) : period(period) {}

    // Takes in point i, the one after the last added; value(j) gives the
    // series at any j up to i.
    template <typename Value>
    void add(std::size_t i, const Value& value) {
        include(value(i), 1);
        if (i >= period) {
            include(value(i - period), -1);
        }
        if ((i + 1) % period == 0) {
            resum(i, value);
        }
    }

    // The window ending at point i, the last added, is full and has no gap.
    bool complete(std::size_t i) const { return i + 1 >= period && missing == 0; }
    double sum() const { return total; }
    std::size_t size() const { return period; }

private:
    void include(double value, int sign) {
        if (std::isnan(value)) {
            missing += sign;
        } else {
            total += sign * value;
        }
    }

    template <typename Value>
    void resum(std::size_t i, const Value& value) {
        total = 0.0;
        missing = 0;
        for (std::size_t j = i + 1 - period; j <= i; ++j) {
            include(value(j), 1);
        }
    }

    std::size_t period;
    double total = 0.0;
    long long missing = 0;
};
