/*
 * Maps a value to a height in two steps: the rule turns it into axis units, then the range from
 * low to high turns units into a share of the band, which pixels scale. Reading a value back runs
 * the steps in reverse. Only the rule's step uses the reference, so replacing it keeps the range.
 */
#include "core/YAxisScale.h"

#include <cmath>

YAxisScale::YAxisScale(double bottom, double top) : YAxisScale(utils_yScaleRule(YScale::linear), bottom, top, 1.0) {}

YAxisScale::YAxisScale(const YScaleRule& rule, double bottom, double top, double reference)
    : scaleRule(&rule), base(reference) {
    // The difference is tested as well, since two finite ends can be far enough apart to overflow
    // to infinity. A refused range keeps 0 to 1, so height() is never zero.
    if (std::isfinite(bottom) && std::isfinite(top) && std::isfinite(top - bottom) && top > bottom) {
        low = bottom;
        high = top;
    }
}

YAxisScale YAxisScale::fitted(double min, double max, double margin) {
    return fitted(utils_yScaleRule(YScale::linear), min, max, margin, 1.0);
}

YAxisScale YAxisScale::fitted(const YScaleRule& rule, double min, double max, double margin, double reference) {
    const YRange range = rule.fit(min, max, margin);
    return {rule, range.bottom, range.top, reference};
}

YAxisScale YAxisScale::withReference(double reference) const {
    YAxisScale other = *this;
    other.base = reference;
    return other;
}

double YAxisScale::unitsOf(double value) const { return rule().toUnits(value, base); }

double YAxisScale::valueOf(double units) const { return rule().fromUnits(units, base); }

double YAxisScale::shareOfUnits(double units) const { return (units - low) / height(); }

double YAxisScale::unitsAtShare(double share) const { return low + share * height(); }

double YAxisScale::shareOf(double value) const { return shareOfUnits(unitsOf(value)); }

double YAxisScale::valueAtShare(double share) const { return valueOf(unitsAtShare(share)); }

double YAxisScale::pixelsOf(double value, double bandPixels) const { return shareOf(value) * bandPixels; }

double YAxisScale::valueAtPixels(double pixels, double bandPixels) const {
    // A band without height reads as its bottom edge, avoiding a division by zero.
    return valueAtShare(bandPixels > 0.0 ? pixels / bandPixels : 0.0);
}
