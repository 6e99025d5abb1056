/*
 * Computes row indices that put dates in ascending order, leaving the dates themselves untouched.
 */
#include "RowOrder.h"

#include <algorithm>
#include <numeric>

std::vector<std::size_t> oldestFirstOrder(const std::vector<TimePoint>& dates) {
    std::vector<std::size_t> order(dates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool newestFirst = std::is_sorted(dates.rbegin(), dates.rend()) && !std::is_sorted(dates.begin(), dates.end());
    // Reversing also flips equal dates, unlike the stable sort: 3, 2, 2, 1 gives 3, 2, 1, 0.
    if (newestFirst) {
        std::reverse(order.begin(), order.end());
        return order;
    }
    std::stable_sort(order.begin(), order.end(), [&dates](std::size_t a, std::size_t b) { return dates[a] < dates[b]; });
    return order;
}
