/*
 * Finds places for glyph bitmaps in a texture with a limited side. It fills rows in input order,
 * first at a near-square width and then at the full width allowed, and returns one offset per
 * input size so that indices keep matching.
 */
#include "axes/GlyphRowPacking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kGap = 1;

bool hasInk(const glm::ivec2& size) { return size.x > 0 && size.y > 0; }

GlyphRowPacking packInRows(const std::vector<glm::ivec2>& sizes, int rowWidth) {
    GlyphRowPacking packing;
    packing.offsets.reserve(sizes.size());
    int x = 0;
    int rowTop = 0;
    int rowHeight = 0;
    for (const glm::ivec2& size : sizes) {
        if (!hasInk(size)) {
            packing.offsets.emplace_back(0, 0);
            continue;
        }
        // In a row 10 wide, widths 4 and 5 go to x 0 and 5 and end exactly at 10; a following 3
        // would start at 11 and wraps. The test for x > 0 keeps a row from being left empty.
        if (x > 0 && x + size.x > rowWidth) {
            rowTop += rowHeight + kGap;
            x = 0;
            rowHeight = 0;
        }
        packing.offsets.emplace_back(x, rowTop);
        packing.width = std::max(packing.width, x + size.x);
        rowHeight = std::max(rowHeight, size.y);
        packing.height = std::max(packing.height, rowTop + rowHeight);
        x += size.x + kGap;
    }
    return packing;
}

}  // namespace

std::optional<GlyphRowPacking> packGlyphRows(const std::vector<glm::ivec2>& sizes, int maxSide) {
    std::int64_t area = 0;
    int widest = 0;
    for (const glm::ivec2& size : sizes) {
        if (hasInk(size)) {
            area += static_cast<std::int64_t>(size.x + kGap) * (size.y + kGap);
            widest = std::max(widest, size.x);
        }
    }
    if (widest > maxSide) {
        return std::nullopt;
    }
    // Rows of the square's side first; rows as wide as allowed when the
    // unequal heights of a row's glyphs leave the square too short.
    const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))));
    // The check above ensures widest <= maxSide, which std::clamp requires. An area of 900 gives a
    // side of 30, raised to 40 if a glyph is that wide.
    for (const int rowWidth : {std::clamp(square, widest, maxSide), maxSide}) {
        GlyphRowPacking packing = packInRows(sizes, rowWidth);
        if (packing.height <= maxSide) {
            return packing;
        }
    }
    return std::nullopt;
}
