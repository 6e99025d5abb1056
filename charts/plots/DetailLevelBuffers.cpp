/*
 * Keeps one GPU buffer per level and streams bucket floats into it in sequential parts. Coarser
 * levels get their full size in the constructor; building then queues floats in each level's
 * pending, and flush appends them to the buffer. Drawing calls cover to bring the wanted buckets
 * into a finest level's window.
 */
#include "plots/DetailLevelBuffers.h"

#include <algorithm>

DetailLevelBuffers::DetailLevelBuffers(QOpenGLFunctions_3_3_Core& gl, int pointCount, int floatsPerBucket)
    : gl(gl), pointCount(pointCount) {
    const int count = utils_levelCount(pointCount);
    levels.resize(static_cast<std::size_t>(count));
    for (int level = 0; level < count; ++level) {
        Level& target = levels[static_cast<std::size_t>(level)];
        target.buffer = std::make_unique<GlBuffer>(gl);
        if (level < kWindowedLevels) {
            // Windowed once built; given room when the series grows.
            continue;
        }
        const auto floats = static_cast<std::size_t>(utils_bucketCount(pointCount, level)) * floatsPerBucket;
        target.buffer->allocateStatic(floats * sizeof(float));
        target.capacityFloats = floats;
        // A part is flushed once it reaches kPartFloats, so it overshoots by less than one bucket.
        target.pending.reserve(std::min(floats, kPartFloats + static_cast<std::size_t>(floatsPerBucket)));
    }
}

int DetailLevelBuffers::cover(int level, IndexRange buckets) {
    const auto k = static_cast<std::size_t>(level);
    // Once upload has dropped the windows, every level is whole and starts at bucket 0.
    return k < windows.size() ? windows[k]->cover(buckets, utils_bucketCount(pointCount, level)) : 0;
}

void DetailLevelBuffers::flush(std::size_t level) {
    Level& target = levels[level];
    if (target.pending.empty()) {
        return;
    }
    // upload sets writtenFloats back to the first changed bucket, so the write overwrites from
    // there.
    target.buffer->writeAt(target.writtenFloats * sizeof(float), target.pending);
    target.writtenFloats += target.pending.size();
    target.pending.clear();
}

void DetailLevelBuffers::finishLevels() {
    for (std::size_t level = 0; level < levels.size(); ++level) {
        flush(level);
        levels[level].pending = {};
    }
}
