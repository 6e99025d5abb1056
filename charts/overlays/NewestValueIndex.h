#pragma once

#include <functional>
#include <optional>

// Finds the newest point that has a value (trailing points without one are
// passed over), looking only at the points that can have changed since the
// last search: a series only grows at its end and only its newest point is
// ever replaced. A search costs the points added since the previous one, not
// the length of the series.
class NewestValueIndex {
public:
    // hasValue(i) for i in [0, count). A count below the last one starts over.
    std::optional<int> find(int count, const std::function<bool(int)>& hasValue);

private:
    // Points the last search covered, and the newest one with a value among
    // all of them but the last, which can still be replaced.
    int searchedCount = 0;
    std::optional<int> newestBeforeLast;
};
