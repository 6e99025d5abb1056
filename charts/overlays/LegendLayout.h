#pragma once

#include "settings/BackendSettings.h"

// The widest label (its pen advance) and the tallest glyph of a legend's
// labels, in glyph pixels.
struct LabelExtent {
    float width = 0.0f;
    float height = 0.0f;
};

// A rectangle in device pixels of a band's plot area, placed from the area's
// top-right corner: fromRight runs from the area's right edge to the
// rectangle's left edge, fromTop from the area's top edge to its top edge.
struct LegendRect {
    float fromRight = 0.0f;
    float fromTop = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A move of every part of a legend, in device pixels: fromRight grows to the
// left, fromTop downwards.
struct LegendShift {
    float fromRight = 0.0f;
    float fromTop = 0.0f;
};

inline LegendRect shifted(LegendRect rect, LegendShift shift) {
    rect.fromRight += shift.fromRight;
    rect.fromTop += shift.fromTop;
    return rect;
}

// The other corner of the same top or bottom edge.
LegendCorner utils_mirroredCorner(LegendCorner corner);

// The part of a band's view a rectangle of its plot area (areaWidth by
// areaHeight device pixels) covers: x in data spacings, y in axis units.
struct ViewSpan {
    double left;
    double right;
    double bottom;
    double top;
};
ViewSpan utils_viewSpanOf(const LegendRect& rect, float areaWidth, float areaHeight, double viewLeft,
                          double viewRight, double viewBottom, double viewTop);

// Where a legend's box, swatches and lines of text go. A line is, left to
// right: the swatch, the text pad, the label; the box adds its left and right
// pads around the widest line and its item pad above the first and below the
// last line. Lengths of the settings are logical pixels, so they are scaled by
// the device pixel ratio like the glyphs, which are rasterised at it; `scale`
// multiplies everything.
class LegendLayout {
public:
    LegendLayout(const BackendLegendSettings& settings, double pixelRatio, LabelExtent labels, int lineCount);

    // The box in the top-right corner; every rect and text position below is
    // placed there too, and cornerShift moves them all to the chosen corner.
    LegendRect box() const;
    // The swatch of a line, centred on the line's height.
    LegendRect swatch(int line) const;
    // Where the pen of line 0 starts, its top edge; line i lies lineStep()
    // pixels per line further down. On whole pixels, so glyphs stay sharp.
    float textFromRight() const { return textRight; }
    float lineTop(int line) const { return firstLineTop + static_cast<float>(line) * step; }
    float lineStep() const { return step; }
    // What to add to every fromRight and fromTop so the box keeps its pads
    // from the edges of the settings' corner of a plot area of this size (in
    // device pixels). Whole pixels, so glyphs stay sharp.
    LegendShift cornerShift(float areaWidth, float areaHeight) const;
    LegendShift cornerShift(float areaWidth, float areaHeight, LegendCorner corner) const;
    // The box in a corner of a plot area of this size.
    LegendRect boxIn(float areaWidth, float areaHeight, LegendCorner corner) const;
    const BackendLegendSettings& getSettings() const { return settings; }
    // Device pixels per glyph pixel.
    float glyphScale() const { return settings.scale; }

private:
    BackendLegendSettings settings;
    float unit;  // device pixels per pixel of the settings
    float lineHeight;
    float step;
    float boxWidth;
    float boxHeight;
    float textRight;
    float firstLineTop;
};

// The corner a legend is drawn in this frame: the settings' one, or, when the
// settings let it avoid data (avoidData) and its box there covers data while
// in the mirrored corner it would not, the mirrored one. covers tells whether
// data in view lies under a box of the plot area.
template <typename Covers>
LegendCorner utils_legendCorner(const LegendLayout& layout, float areaWidth, float areaHeight, Covers covers) {
    const LegendCorner asked = layout.getSettings().corner;
    if (!layout.getSettings().avoidData || !covers(layout.boxIn(areaWidth, areaHeight, asked))) {
        return asked;
    }
    const LegendCorner mirrored = utils_mirroredCorner(asked);
    return covers(layout.boxIn(areaWidth, areaHeight, mirrored)) ? asked : mirrored;
}
