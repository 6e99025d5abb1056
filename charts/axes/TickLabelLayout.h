#pragma once

#include <string>
#include <vector>

class CharTextureAtlas;
struct Character;

// Where a label's text sits relative to its anchor on the axis.
enum class LabelPlacement {
    CentredBelow,    // x labels: centred on the tick, hanging below it by a line of digits
    RightOfAnchor,   // y labels of a right-hand axis: digits centred on the tick, starting at the anchor
    LeftOfAnchor,    // y labels of a left-hand axis: the same, ending at the anchor
    PenBelowAnchor,  // legend lines: the pen starts at the anchor, hanging below it by a line of digits
};

// Turns tick labels into glyph quads: six vertices of (x, y, label index, u, v)
// per visible glyph, x and y in whole pixels from the label's anchor, so one
// buffer holds all labels of an axis and the shader moves each to its tick.
class TickLabelLayout {
public:
    static constexpr int kFloatsPerVertex = 5;
    static constexpr int kVerticesPerGlyph = 6;

    TickLabelLayout(const CharTextureAtlas& atlas, LabelPlacement placement);

    // Label i gets index i, also when it is empty, so the labels after it stay
    // on their ticks. Bytes without a glyph are drawn as '?'.
    std::vector<float> vertices(const std::vector<std::string>& labels) const;
    // Pixels from the first inked column of the label to its last; 0 for a
    // label without ink.
    int inkWidth(const std::string& label) const;

private:
    // Pixel positions along a line are 64-bit: a label of millions of wide
    // glyphs runs far past the range of int.
    using Pixels = long long;

    struct PlacedGlyph {
        const Character* glyph;
        Pixels left;  // of the bitmap, from the pen start
    };

    struct InkExtent {
        Pixels left;
        Pixels right;
    };

    std::vector<PlacedGlyph> placeGlyphs(const std::string& label) const;
    static InkExtent inkExtent(const std::vector<PlacedGlyph>& glyphs);
    Pixels horizontalShift(const std::vector<PlacedGlyph>& glyphs) const;
    int baselineOffset() const;
    void appendQuad(std::vector<float>& out, const Character& glyph, Pixels left, int bottom, float labelIndex) const;

    const CharTextureAtlas& atlas;
    LabelPlacement placement;
};
