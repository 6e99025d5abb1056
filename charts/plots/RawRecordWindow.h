#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "plots/IndexRange.h"
#include "plots/RecordWindowPlace.h"
#include "shaders/GlBuffer.h"

class QOpenGLFunctions_3_3_Core;

// The records a plot draws raw, one per data point, kept on the GPU for a
// window of points around what was last drawn. Raw points are drawn only
// while a few share a device pixel, so what is drawn raw follows the screen's
// width, not the series' length; zoomed out, a plot draws its detail levels
// instead. So the GPU (and a software GL driver's copy in system memory)
// never holds the whole series twice, and adding a series uploads none of it.
// Needs the canvas's GL context current in cover and at both ends.
class RawRecordWindow {
public:
    // Appends the floats of points [first, end) to `out`, recordFloats each.
    using RecordWriter = std::function<void(int first, int end, std::vector<float>& out)>;

    RawRecordWindow(QOpenGLFunctions_3_3_Core& gl, int recordFloats, RecordWriter writer);

    RawRecordWindow(const RawRecordWindow&) = delete;
    RawRecordWindow& operator=(const RawRecordWindow&) = delete;

    // Points from firstChanged on were appended or changed.
    void pointsChanged(int firstChanged);
    // Makes the buffer hold the points `range` of a series of `count`; gives
    // the data index of the buffer's first record.
    int cover(IndexRange range, int count);
    GlBuffer& buffer() { return records; }
    // Records the buffer has room for.
    int capacity() const { return place.capacity; }

private:
    GlBuffer records;
    int recordFloats;
    RecordWriter writer;
    WindowPlace place;
    int dirtyFrom;
    std::vector<float> staging;
};
