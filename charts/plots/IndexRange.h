#pragma once

// Consecutive data indices [first, first + count) of a plot.
struct IndexRange {
    int first = 0;
    int count = 0;
};
