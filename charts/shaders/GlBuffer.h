#pragma once

#include <qopengl.h>

#include <cstddef>
#include <span>

#include "shaders/OwnedGlName.h"

class QOpenGLFunctions_3_3_Core;

// Owns one GL buffer object from construction to destruction, so no call ever
// meets an uncreated buffer. Move-only: a moved-from buffer owns nothing
// (id 0). Needs the GL context of its function table current at both ends.
class GlBuffer {
public:
    explicit GlBuffer(QOpenGLFunctions_3_3_Core& gl);

    GlBuffer(GlBuffer&&) noexcept = default;
    GlBuffer& operator=(GlBuffer&&) noexcept = default;

    GLuint getId() const;
    // The target attribute pointers read vertex data from.
    void bindAsArrayBuffer();
    // Binds as the array buffer and replaces the contents with values that
    // are drawn many times and never changed.
    void uploadStatic(std::span<const float> values);
    // The same for values that are replaced often, such as every frame.
    void uploadDynamic(std::span<const float> values);
    // The same for records of mixed types, such as integer and float attributes side by side.
    void uploadStaticBytes(std::span<const std::byte> bytes);
    // Binds as the array buffer and gives it room for `bytes` bytes of values
    // that are drawn many times and never changed, written part by part with
    // writeAt: a large series then never needs a second full copy in memory.
    void allocateStatic(std::size_t bytes);
    void writeAt(std::size_t offsetBytes, std::span<const float> values);
    void writeBytesAt(std::size_t offsetBytes, std::span<const std::byte> bytes);

private:
    OwnedGlName name;
};
