/*
 * Lays out each label as a row of textured quads around its own anchor. Glyphs are first placed
 * from a pen starting at zero, then the ink they cover decides one sideways shift for the whole
 * label, and each glyph becomes two triangles with texture coordinates from the atlas. The
 * placement also sets the baseline, which all labels share.
 */
#include "axes/TickLabelLayout.h"

#include <algorithm>
#include <limits>

#include "axes/CharTextureAtlas.h"

// Only a reference to the atlas is kept, so the atlas must outlive this object.
TickLabelLayout::TickLabelLayout(const CharTextureAtlas& atlas, LabelPlacement placement)
    : atlas(atlas), placement(placement) {}

std::vector<float> TickLabelLayout::vertices(const std::vector<std::string>& labels) const {
    std::size_t characters = 0;
    for (const std::string& label : labels) {
        characters += label.size();
    }
    std::vector<float> out;
    out.reserve(characters * kVerticesPerGlyph * kFloatsPerVertex);
    const int baseline = baselineOffset();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::vector<PlacedGlyph> glyphs = placeGlyphs(labels[i]);
        const Pixels shift = horizontalShift(glyphs);
        for (const PlacedGlyph& placed : glyphs) {
            // bearing.y is the glyph's top above the baseline, so subtracting the height gives its
            // bottom edge. With a baseline of -10, a bearing of 9 and a height of 12 the quad
            // starts at -13, three pixels under the baseline.
            const Character& glyph = *placed.glyph;
            appendQuad(out, glyph, placed.left + shift, baseline + glyph.bearing.y - glyph.size.y,
                       static_cast<float>(i));
        }
    }
    return out;
}

std::vector<TickLabelLayout::PlacedGlyph> TickLabelLayout::placeGlyphs(const std::string& label) const {
    std::vector<PlacedGlyph> glyphs;
    Pixels pen = 0;
    for (const char c : label) {
        const Character& glyph = atlas.glyphOrSubstitute(c);
        // A glyph without a bitmap (a space) only moves the pen.
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            glyphs.push_back({&glyph, pen + glyph.bearing.x});
        }
        // Advances are in 64ths of a pixel: 650 moves the pen 10 pixels, and the remainder is
        // dropped, which keeps positions whole.
        pen += static_cast<Pixels>(glyph.advance >> 6);
    }
    return glyphs;
}

TickLabelLayout::InkExtent TickLabelLayout::inkExtent(const std::vector<PlacedGlyph>& glyphs) {
    // Reversed limits let the first glyph set both ends. An empty list would leave them reversed
    // and overflow a later subtraction, so callers return early when there are no glyphs.
    InkExtent ink{std::numeric_limits<Pixels>::max(), std::numeric_limits<Pixels>::min()};
    for (const PlacedGlyph& placed : glyphs) {
        ink.left = std::min(ink.left, placed.left);
        ink.right = std::max(ink.right, placed.left + placed.glyph->size.x);
    }
    return ink;
}

int TickLabelLayout::inkWidth(const std::string& label) const {
    const std::vector<PlacedGlyph> glyphs = placeGlyphs(label);
    if (glyphs.empty()) {
        return 0;
    }
    const InkExtent ink = inkExtent(glyphs);
    return static_cast<int>(std::min<Pixels>(ink.right - ink.left, std::numeric_limits<int>::max()));
}

TickLabelLayout::Pixels TickLabelLayout::horizontalShift(const std::vector<PlacedGlyph>& glyphs) const {
    if (glyphs.empty()) {
        return 0;
    }
    // The inked extent, not the advances: the text itself is what must be
    // centred on the tick or end at the axis.
    const auto [inkLeft, inkRight] = inkExtent(glyphs);
    switch (placement) {
        case LabelPlacement::CentredBelow:
            // Ink from 1 to 20 gives a shift of -10 and then runs from -9 to 10; an odd sum leaves
            // the text half a pixel off centre.
            return -(inkLeft + inkRight) / 2;
        case LabelPlacement::RightOfAnchor:
            return -inkLeft;
        case LabelPlacement::LeftOfAnchor:
            return -inkRight;
        case LabelPlacement::PenBelowAnchor:
            // Lines of a list start where their pens start, so they align as typed.
            return 0;
    }
    return 0;
}

int TickLabelLayout::baselineOffset() const {
    if (placement == LabelPlacement::CentredBelow || placement == LabelPlacement::PenBelowAnchor) {
        return -atlas.digitHeight;
    }
    // Half the digit height below the anchor puts the middle of the digits on the tick: a height
    // of 10 gives -5, so they run from -5 to 5.
    return -atlas.digitHeight / 2;
}

void TickLabelLayout::appendQuad(std::vector<float>& out, const Character& glyph, Pixels left, int bottom,
                                 float labelIndex) const {
    // Quads land on whole pixels, so texel edges map onto pixel edges and
    // every pixel samples exactly one texel centre.
    const float width = static_cast<float>(atlas.atlasWidth);
    // Texel positions divided by the atlas size give coordinates from 0 to 1: a 16 wide glyph at
    // 32 in a 128 wide atlas spans 0.25 to 0.375.
    const float u0 = static_cast<float>(glyph.atlasOffsetX) / width;
    const float u1 = static_cast<float>(glyph.atlasOffsetX + glyph.size.x) / width;
    const float height = static_cast<float>(atlas.atlasHeight);
    const float vTop = static_cast<float>(glyph.atlasOffsetY) / height;
    const float vBottom = static_cast<float>(glyph.atlasOffsetY + glyph.size.y) / height;
    const float x0 = static_cast<float>(left);
    const float x1 = static_cast<float>(left + glyph.size.x);
    const float y0 = static_cast<float>(bottom);
    const float y1 = static_cast<float>(bottom + glyph.size.y);
    // A glyph's top row is its first row in the atlas.
    out.insert(out.end(), {x0, y0, labelIndex, u0, vBottom,
                           x0, y1, labelIndex, u0, vTop,
                           x1, y1, labelIndex, u1, vTop,
                           x0, y0, labelIndex, u0, vBottom,
                           x1, y1, labelIndex, u1, vTop,
                           x1, y0, labelIndex, u1, vBottom});
}
