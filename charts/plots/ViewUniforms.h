#pragma once

#include <glm/mat4x4.hpp>

#include "plots/DrawSpan.h"

struct BandView;
class Program;

// The uniforms every plot vertex shader places its points with, set on the
// bound program: point i lies at (i - leftIndex - leftFraction) * xDelta
// from the view's left edge and value v at aboveBottom(v) above its bottom
// edge (shader_code/y_scale.glsl: (v - bottom) - bottomRemainder on a linear
// axis, the same in log10 or percent units on the others, with the scale's
// kind in yScaleKind and the plot's reference in yReference), which the NDC
// matrix maps from [0, view width] and [0, view height].
//
// The left edge goes in as a whole number of spacings and a fraction of one
// rather than as one float: with millions of points, x values near 1 as
// floats are coarser than a spacing, while the difference of two indices is
// exact and everything after it is small. The bottom edge goes in as the
// float nearest to it and the rest: prices near 100 000 as floats are a
// pixel apart in a view a few units tall, while a price minus a float near it
// is exact.
void utils_setViewUniforms(Program& program, double xDelta, const glm::mat4& ndcMatrix, const BandView& view);

// The view's x window over a series of count points spaced xDelta apart.
SeriesView utils_seriesView(const BandView& view, double xDelta, int count);
