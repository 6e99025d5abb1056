/*
 * Grows a GL buffer by doubling; as growing discards the contents, the tail writer starts again
 * from index 0 whenever reserve reports it.
 */
#include "plots/GrowingBuffer.h"

#include <algorithm>
#include <span>

#include "shaders/GlBuffer.h"

bool GrowingBufferRoom::reserve(GlBuffer& buffer, std::size_t floats) {
    if (floats <= capacity) {
        return false;
    }
    // From 100 floats, a need of 101 gives 200, a need of 350 gives 350.
    capacity = std::max(floats, 2 * capacity);
    buffer.allocateStatic(capacity * sizeof(float));
    return true;
}

void utils_writeSeriesTail(GlBuffer& buffer, GrowingBufferRoom& room, const StdPtrVector<float>& values, int first) {
    const std::size_t from = room.reserve(buffer, values.size) ? 0 : static_cast<std::size_t>(std::max(first, 0));
    if (from < values.size) {
        buffer.writeAt(from * sizeof(float), std::span<const float>(values.data + from, values.size - from));
    }
}
