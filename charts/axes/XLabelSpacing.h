#pragma once

#include <string>
#include <vector>

// How many ticks apart x labels must be so that neighbours never touch: 1 when
// each tick spacing holds the widest label and a gap, more otherwise. Pixel
// lengths; a spacing that cannot be measured gives 1.
int utils_xLabelStride(double widestLabelPx, double gapPx, double tickSpacingPx);

// Blanks every label whose tick number is not a multiple of stride. Label i
// sits on tick number firstTickNumber + direction * i, counted from the data's
// first point, so the same ticks keep their labels while the view pans.
void utils_thinXLabels(std::vector<std::string>& labels, double firstTickNumber, int direction, int stride);
