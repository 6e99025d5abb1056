#pragma once

#include <array>
#include <vexmira/Plotter.h>

// The RGBA pixel at (x, y) of a grabbed frame, y counted from the top.
inline std::array<int, 4> pixelAt(const FrameBufferData& frame, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.bytes[i], frame.bytes[i + 1], frame.bytes[i + 2], frame.bytes[i + 3]};
}
