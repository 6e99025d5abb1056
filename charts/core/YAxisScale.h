#pragma once

// How one band's y axis maps values to heights in one frame: the range in
// view, the rule that fits that range to the data, and the mapping both ways
// between a value and its height, as a share of the band's height or in
// pixels. Everything that places a value on the band, or reads the value at
// a height, asks this object, so the mapping is written once.
class YAxisScale {
public:
    // The unit range.
    YAxisScale() = default;
    // The range from bottom to top; a range that is not finite and ordered
    // leaves the unit range.
    YAxisScale(double bottom, double top);

    // The data between min and max with the band's fit rule (fitYRange).
    static YAxisScale fitted(double min, double max, double margin);

    double bottom() const { return low; }
    double top() const { return high; }
    double height() const { return high - low; }

    // 0 at the bottom edge, 1 at the top; outside [0, 1] beyond them.
    double shareOf(double value) const;
    double valueAtShare(double share) const;
    // Pixels above the bottom edge in a band bandPixels tall.
    double pixelsOf(double value, double bandPixels) const;
    double valueAtPixels(double pixels, double bandPixels) const;

private:
    double low = 0.0;
    double high = 1.0;
};
