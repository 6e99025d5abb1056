/*
 * Maps linearly between values and heights; the range stays finite and ordered, so shareOf never
 * divides by zero.
 */
#include "core/YAxisScale.h"

#include <cmath>

#include "core/YRangeFit.h"

YAxisScale::YAxisScale(double bottom, double top) {
    // Two finite ends, such as -1e308 and 1e308, can still differ by infinity.
    if (std::isfinite(bottom) && std::isfinite(top) && std::isfinite(top - bottom) && top > bottom) {
        low = bottom;
        high = top;
    }
}

YAxisScale YAxisScale::fitted(double min, double max, double margin) {
    const YRange range = fitYRange(min, max, margin);
    return {range.bottom, range.top};
}

double YAxisScale::shareOf(double value) const { return (value - low) / height(); }

double YAxisScale::valueAtShare(double share) const { return low + share * height(); }

double YAxisScale::pixelsOf(double value, double bandPixels) const { return shareOf(value) * bandPixels; }

double YAxisScale::valueAtPixels(double pixels, double bandPixels) const {
    // In a range of 10 to 20, 50 of 200 pixels gives 12.5.
    return bandPixels > 0.0 ? valueAtShare(pixels / bandPixels) : low;
}
