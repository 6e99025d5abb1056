/*
 * Computes the legend's geometry once for the top-right corner and derives the other corners by a
 * shift. The constructor fixes the box size, line step and text origin from the settings and the
 * measured labels. Box and swatch rectangles are then worked out on request from those numbers,
 * and a separate conversion maps a pixel rectangle to view coordinates.
 */
#include "overlays/LegendLayout.h"

#include <cmath>

LegendLayout::LegendLayout(const BackendLegendSettings& settings, double pixelRatio, LabelExtent labels,
                           int lineCount)
    : settings(settings),
      unit(static_cast<float>(pixelRatio) * settings.scale),
      lineHeight(labels.height * settings.scale),
      step(std::round(lineHeight + settings.yInterLinePad * unit)) {
    boxWidth = (settings.xLeftPad + settings.itemWidth + settings.xTextPad + settings.xRightPad) * unit +
               labels.width * settings.scale;
    // Without lines the box keeps only its pads: there is no gap between lines to take away.
    const float lines = lineCount > 0 ? lineHeight + static_cast<float>(lineCount - 1) * step : 0.0f;
    boxHeight = 2.0f * settings.yItemPad * unit + lines;
    // box() reads boxWidth and boxHeight, so both must be set before this line.
    textRight = std::round(box().fromRight - (settings.xLeftPad + settings.itemWidth + settings.xTextPad) * unit);
    firstLineTop = std::round((settings.yBoxPad + settings.yItemPad) * unit);
}

LegendRect LegendLayout::box() const {
    return {settings.xBoxPad * unit + boxWidth, settings.yBoxPad * unit, boxWidth, boxHeight};
}

LegendRect LegendLayout::swatch(int line) const {
    const float height = settings.itemHeight * unit;
    // Half the height difference centres the swatch; one taller than the line sticks out equally
    // above and below.
    return {box().fromRight - settings.xLeftPad * unit, lineTop(line) + 0.5f * (lineHeight - height),
            settings.itemWidth * unit, height};
}

LegendShift LegendLayout::cornerShift(float areaWidth, float areaHeight) const {
    return cornerShift(areaWidth, areaHeight, settings.corner);
}

LegendRect LegendLayout::boxIn(float areaWidth, float areaHeight, LegendCorner corner) const {
    return shifted(box(), cornerShift(areaWidth, areaHeight, corner));
}

LegendCorner utils_mirroredCorner(LegendCorner corner) {
    switch (corner) {
        case LegendCorner::topRight:
            return LegendCorner::topLeft;
        case LegendCorner::topLeft:
            return LegendCorner::topRight;
        case LegendCorner::bottomLeft:
            return LegendCorner::bottomRight;
        case LegendCorner::bottomRight:
            return LegendCorner::bottomLeft;
    }
    return corner;
}

ViewSpan utils_viewSpanOf(const LegendRect& rect, float areaWidth, float areaHeight, double viewLeft,
                          double viewRight, double viewBottom, double viewTop) {
    const double xPerPixel = (viewRight - viewLeft) / areaWidth;
    const double yPerPixel = (viewTop - viewBottom) / areaHeight;
    // fromRight reaches to the left edge, so the width is added back to find the right one. With a
    // view from 0 to 100 over 200 pixels, fromRight 60 and width 40 cover x 70 to 90.
    const double right = viewRight - rect.fromRight * xPerPixel + rect.width * xPerPixel;
    const double top = viewTop - rect.fromTop * yPerPixel;
    return {right - rect.width * xPerPixel, right, top - rect.height * yPerPixel, top};
}

LegendShift LegendLayout::cornerShift(float areaWidth, float areaHeight, LegendCorner corner) const {
    const bool left = corner == LegendCorner::topLeft || corner == LegendCorner::bottomLeft;
    const bool bottom = corner == LegendCorner::bottomLeft || corner == LegendCorner::bottomRight;
    // Mirrored: the pad that kept the box off the right (top) edge now keeps
    // it off the left (bottom) edge.
    const LegendRect topRight = box();
    LegendShift shift;
    if (left) {
        // fromRight minus width is the right pad. For an area of 800, a pad of 10 and a width of
        // 100, the shift is 800 - 20 - 100 = 680, which moves fromRight from 110 to 790 and leaves
        // 10 pixels on the left.
        shift.fromRight = std::round(areaWidth - 2.0f * (topRight.fromRight - topRight.width) - topRight.width);
    }
    if (bottom) {
        shift.fromTop = std::round(areaHeight - 2.0f * topRight.fromTop - topRight.height);
    }
    return shift;
}
