/*
 * Keeps a GPU window of raw records current: changes only lower a dirty mark, and the next cover
 * writes what is stale or newly needed.
 */
#include "plots/RawRecordWindow.h"

#include <algorithm>
#include <climits>
#include <utility>

RawRecordWindow::RawRecordWindow(QOpenGLFunctions_3_3_Core& gl, int recordFloats, RecordWriter writer)
    : records(gl), recordFloats(recordFloats), writer(std::move(writer)), dirtyFrom(INT_MAX) {}

void RawRecordWindow::pointsChanged(int firstChanged) { dirtyFrom = std::min(dirtyFrom, std::max(firstChanged, 0)); }

int RawRecordWindow::cover(IndexRange range, int count) {
    const WindowWrite write = utils_coverRange(place, dirtyFrom, range, count);
    const auto floats = static_cast<std::size_t>(recordFloats);
    if (write.allocate > 0) {
        records.allocateStatic(static_cast<std::size_t>(write.allocate) * floats * sizeof(float));
    }
    if (write.writeFirst < write.writeEnd) {
        staging.clear();
        writer(write.writeFirst, write.writeEnd, staging);
        // Offsets count from the window's first record: for a window at 1000, point 1500 with 4
        // floats a record starts at byte 8000.
        records.writeAt(static_cast<std::size_t>(write.writeFirst - write.place.first) * floats * sizeof(float),
                        staging);
    }
    place = write.place;
    // An empty range writes nothing, so the dirty mark must survive for the next cover.
    if (range.count > 0) {
        dirtyFrom = INT_MAX;
    }
    return place.first;
}
