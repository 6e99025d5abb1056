#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

// Where each glyph bitmap goes in an atlas texture: glyphs in reading order
// left to right in rows, a new row when the next one would pass the row
// width, one empty texel between neighbours so filtering never blends two
// glyphs. The row width aims at a square texture, so no side grows with the
// font size faster than the glyphs themselves.
struct GlyphRowPacking {
    int width = 0;
    int height = 0;
    std::vector<glm::ivec2> offsets;  // top-left texel of each glyph, one per size given
};

// Nothing when the glyphs cannot fit a square of maxSide texels (the GL
// texture size limit). Glyphs of zero width or height take no room.
std::optional<GlyphRowPacking> packGlyphRows(const std::vector<glm::ivec2>& sizes, int maxSide);
