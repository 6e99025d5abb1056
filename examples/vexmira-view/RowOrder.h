#pragma once

#include <cstddef>
#include <vector>
#include <vexmira/PlotterSettings.h>

// Row indices that put a file's rows oldest first: the file's own order when
// it is already so, reversed when it runs newest first, otherwise sorted by
// date with rows of equal dates kept in file order.
std::vector<std::size_t> oldestFirstOrder(const std::vector<TimePoint>& dates);

// values[order[0]], values[order[1]], ...
template <typename T>
std::vector<T> inOrder(const std::vector<T>& values, const std::vector<std::size_t>& order) {
    std::vector<T> ordered;
    ordered.reserve(order.size());
    for (const std::size_t row : order) {
        ordered.push_back(values[row]);
    }
    return ordered;
}
