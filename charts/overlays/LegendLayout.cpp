/*
 * Turns legend settings and measured label sizes into pixel positions. The constructor computes
 * the sizes once, and box() and swatch() derive their rectangles from them, placed in the
 * top-right corner. cornerShift gives the one offset that carries all of them to the chosen
 * corner.
 */
#include "overlays/LegendLayout.h"

#include <cmath>

// unit, lineHeight and step are initialised from one another, so the class must keep declaring
// them in that order.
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
    // A swatch taller than the text makes this difference negative and sticks out equally above
    // and below the line.
    return {box().fromRight - settings.xLeftPad * unit, lineTop(line) + 0.5f * (lineHeight - height),
            settings.itemWidth * unit, height};
}

LegendShift LegendLayout::cornerShift(float areaWidth, float areaHeight) const {
    const bool left = settings.corner == LegendCorner::topLeft || settings.corner == LegendCorner::bottomLeft;
    const bool bottom = settings.corner == LegendCorner::bottomLeft || settings.corner == LegendCorner::bottomRight;
    // Mirrored: the pad that kept the box off the right (top) edge now keeps
    // it off the left (bottom) edge.
    const LegendRect topRight = box();
    LegendShift shift;
    if (left) {
        // With an area 500 wide, a pad of 10 and a box 100 wide, box() has fromRight 110 and the
        // shift is 500 - 20 - 100 = 380; the box then lies at 490, 10 from the left edge.
        shift.fromRight = std::round(areaWidth - 2.0f * (topRight.fromRight - topRight.width) - topRight.width);
    }
    if (bottom) {
        shift.fromTop = std::round(areaHeight - 2.0f * topRight.fromTop - topRight.height);
    }
    return shift;
}
