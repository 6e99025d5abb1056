#pragma once

#include <array>
#include <optional>
#include <vector>

#include "overlays/Drawing.h"

struct BandView;

// A straight piece of a drawn line: start x, start y, end x, end y, in the
// band's view units (x in data spacings, y in the units of its y scale).
using DrawnSegment = std::array<double, 4>;

// Dash and gap along a dashed line, in device pixels at a pixel ratio of one.
constexpr double kDashPixels = 6.0;
constexpr double kDashGapPixels = 4.0;

// The view-unit x of a data index, and back, for points spaced xDelta apart.
double utils_anchorX(double index, double xDelta);
double utils_indexOfX(double x, double xDelta);

// The pieces a line drawing is drawn as in this view: a price line across the
// view, a trend line between its anchors, either split into dashes when
// dashed. No piece for a note, a drawing with a non-finite coordinate, or a
// view without a size. At most one dash per few pixels of the view, whatever
// the line's length in data.
std::vector<DrawnSegment> utils_drawingSegments(const Drawing& drawing, const BandView& view, double pixelRatio);

// The price a line drawing shows at a data index: a price line everywhere, a
// trend line strictly between its ends; nothing for a note or a vertical line.
std::optional<double> utils_drawingPriceAt(const Drawing& drawing, double index);
