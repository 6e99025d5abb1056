#pragma once

#include "plots/IndexRange.h"

// Where the records of a window of points lie in the series.
struct WindowPlace {
    int first = 0;
    int end = 0;
    // Records the buffer has room for, from `first` on.
    int capacity = 0;
};

// What a draw needs written to the window's buffer: records [writeFirst,
// writeEnd) at their place, after a new allocation of `allocate` records
// when that is above 0. Nothing when writeFirst == writeEnd and allocate == 0.
struct WindowWrite {
    WindowPlace place;
    int allocate = 0;
    int writeFirst = 0;
    int writeEnd = 0;
};

// GL-free: how the window follows the drawn range. Points [place.first,
// place.end) are in the buffer, those from dirtyFrom on changed since they
// were written. A range inside the window draws from it, after rewriting the
// changed records; one past its end extends it in place while the buffer has
// room (the newest points of a live series); any other range moves the
// window, with room of about the range's width on each side, so a pan moves
// it once every range-width or so. What is written is bounded by a few
// range-widths, never by the series' length.
WindowWrite utils_coverRange(const WindowPlace& place, int dirtyFrom, IndexRange range, int count);
