#pragma once

#include "core/YScaleRule.h"

// How one band's y axis maps values to heights in one frame: its rule (linear,
// log or percent), the range in view in the rule's axis units, the reference
// a relative rule reads values against (the first finite value in view of the
// plot being drawn or read), the rule that fits that range to the data, and
// the mapping both ways between a value and its height, as a share of the
// band's height or in pixels. Everything that places a value on the band, or
// reads the value at a height, asks this object, so the mapping is written
// once. The band makes it once per frame (LinkedSubplot::fitYScale).
class YAxisScale {
public:
    // The linear unit range.
    YAxisScale() = default;
    // The range from bottom to top in axis units; a range that is not finite
    // and ordered leaves the unit range.
    YAxisScale(double bottom, double top);
    YAxisScale(const YScaleRule& rule, double bottom, double top, double reference);

    // The data between min and max (axis units) with the band's fit rule.
    static YAxisScale fitted(double min, double max, double margin);
    static YAxisScale fitted(const YScaleRule& rule, double min, double max, double margin, double reference);

    const YScaleRule& rule() const { return scaleRule != nullptr ? *scaleRule : utils_yScaleRule(YScale::linear); }
    // The same view, reading values against another plot's reference.
    YAxisScale withReference(double reference) const;
    double reference() const { return base; }

    // In axis units.
    double bottom() const { return low; }
    double top() const { return high; }
    double height() const { return high - low; }

    double unitsOf(double value) const;
    double valueOf(double units) const;
    // 0 at the bottom edge, 1 at the top; outside [0, 1] beyond them; NaN for
    // a value the scale cannot show.
    double shareOfUnits(double units) const;
    double unitsAtShare(double share) const;
    double shareOf(double value) const;
    double valueAtShare(double share) const;
    // Pixels above the bottom edge in a band bandPixels tall.
    double pixelsOf(double value, double bandPixels) const;
    double valueAtPixels(double pixels, double bandPixels) const;

private:
    // Linear when null, so the unit range is a constant.
    const YScaleRule* scaleRule = nullptr;
    double low = 0.0;
    double high = 1.0;
    double base = 1.0;
};
