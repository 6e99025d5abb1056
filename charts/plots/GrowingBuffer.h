#pragma once

#include <cstddef>

#include "core/StdPtrVector.h"

class GlBuffer;

// The room of a GL buffer holding a growing series. The room doubles whenever
// the series outgrows it, so a series that grows to N floats is copied whole
// only O(log N) times and each append costs O(1) amortised.
class GrowingBufferRoom {
public:
    // The buffer already holds `floats` floats of room.
    explicit GrowingBufferRoom(std::size_t floats) : capacity(floats) {}

    // Gives the buffer room for `floats` floats; true when it had to grow,
    // which discards what it held.
    bool reserve(GlBuffer& buffer, std::size_t floats);

private:
    std::size_t capacity;
};

// Writes values [first, size) of a one-float-per-point series into its buffer,
// all of them when the buffer had to grow.
void utils_writeSeriesTail(GlBuffer& buffer, GrowingBufferRoom& room, const StdPtrVector<float>& values, int first);
