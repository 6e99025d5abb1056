#pragma once

#include "plots/IndexRange.h"

// The x window of a view over a series of count points, point i at i · delta.
struct SeriesView {
    double left;
    double right;
    double delta;
    int count;
    // Device pixels the window spans.
    double widthPixels;
};

// Points with x in [left, right], plus the one at or left of `left` (whose
// right half may still show). The right edge is compared with a slack far below a
// pixel, so a point sitting exactly on it counts however right and delta
// were rounded; huge or NaN edges never reach an int.
IndexRange utils_pointsInView(double left, double right, double delta, int count);

// What a plot draws for a view: raw points (level -1, one point per bucket)
// or the buckets of a level (LevelCascade.h), and the range of them.
struct DrawSpan {
    int level;
    int bucketWidth;
    IndexRange buckets;
};

// Picks the coarsest of levelCount levels whose bucket is at most one device
// pixel wide, raw points when none is, so no column shows fewer buckets than
// the data has in it. The range covers the view's points with `neighbours`
// more buckets on each side, plus as many as lie within reachPixels of an edge
// (for elements wider than their own spacing, such as thick line joins).
DrawSpan utils_drawSpan(const SeriesView& view, int levelCount, int neighbours, double reachPixels);
