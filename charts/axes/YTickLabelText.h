#pragma once

#include <string>
#include <vector>

// Texts of the y tick labels: ticks at start + i * spacing for i below count.

// At least the configured decimals, and as many more as the spacing needs for
// neighbouring ticks to differ in their text (and up to two beyond that to
// show the spacing exactly). Capped at maxDecimals.
int yLabelDecimals(double spacing, int configuredDecimals, int maxDecimals);

// The decimals of the fixed-point tick texts: the configured ones wherever
// they tell every two neighbouring ticks apart, else yLabelDecimals.
int yTickDecimals(double start, double spacing, int count, int configuredDecimals, int maxDecimals);

// Fixed-point texts with yTickDecimals decimals; a tick at zero reached
// through rounding residue reads "0", not "-0".
std::vector<std::string> fixedYTickLabels(double start, double spacing, int count, int configuredDecimals,
                                          int maxDecimals);

// Large values in a unit of thousands, millions, billions or trillions (350K,
// 92.4M, 1.2B, 3T), the unit picked by the largest tick, with the decimals the
// spacing needs in that unit. Empty when the ticks stay below a thousand.
std::vector<std::string> compactYTickLabels(double start, double spacing, int count, int maxDecimals);

// The text of a value between the ticks, such as the newest value's tag, in
// the ticks' format: fixed with the ticks' decimals (yTickDecimals), or compact in the unit of
// the ticks from start to start + (count - 1) * spacing with one decimal more,
// as such a value is seldom a round one in that unit (92.44M between 92M and
// 93M). Compact gives an empty text when the ticks stay below a thousand.
std::string fixedYValueLabel(double value, int decimals);
std::string compactYValueLabel(double value, double start, double spacing, int count, int maxDecimals);

// Percent texts of the ticks of a percent axis: signed, with the decimals the
// spacing needs ("+40%", "+12.5%", "-0.25%"); the tick at no change reads "0%".
std::vector<std::string> percentYTickLabels(double start, double spacing, int count, int maxDecimals);
std::string percentYValueLabel(double percent, int decimals);
inline constexpr int kPercentLabelDecimals = 0;

// Texts of ticks at the given values (a log axis): as many decimals as the
// roundest of them need to read exactly, at most maxDecimals; "0.05", "200".
std::vector<std::string> listedYTickLabels(const std::vector<double>& values, int maxDecimals);
int listedYTickDecimals(const std::vector<double>& values, int maxDecimals);

// Whether a label lineHeight pixels tall, centred on a tick tickPixels above
// the bottom of a band bandPixels tall, stays inside the band.
bool yLabelInsideBand(double tickPixels, int lineHeight, double bandPixels);

// Whether a label lineHeight pixels tall, centred on a tick tickPixels above
// the bottom of the band, reaches into the rows [lowRow, highRow).
bool yLabelMeetsRows(double tickPixels, int lineHeight, int lowRow, int highRow);

// The most ticks whose labels fit above one another in a band, with one
// line's height of room between neighbours; never fewer than two.
int yTicksThatFitBand(double bandPixels, int lineHeight);
