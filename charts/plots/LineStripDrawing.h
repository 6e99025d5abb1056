#pragma once

#include "plots/IndexRange.h"

struct BandView;
class Program;
class QOpenGLFunctions_3_3_Core;

// A series drawn as one line through consecutive vertices of the bound vertex
// array: thick and mitred by a program with the line geometry stage, or one
// pixel wide by the same vertex shader without it.

// The geometry stage sees a segment only with a neighbouring vertex on each
// side, which needs four vertices; fewer are drawn one pixel wide rather than
// not at all.
bool utils_isThickLine(bool simpleLine, IndexRange range);

// The line geometry stage's uniforms, on the bound program. width is the
// thickness in hundredths of half the top-level window's height, the same in
// every band and every subplot of the window.
// vertexCount is the number of vertices of the whole series, drawn or not:
// its first and last segments end square, every other one is mitred.
void utils_setThickLineUniforms(Program& program, const BandView& view, double width, double miterLimit,
                                int vertexCount);

// How far in device pixels a thick line's quads and mitres may reach beyond
// their vertices, so a draw of part of the line takes in every segment whose
// ink can show.
double utils_thickLineReachPixels(const BandView& view, double width, double miterLimit);

// Draws the range with the bound program and vertex array; a range of fewer
// than two vertices has no segment and draws nothing.
void utils_drawLineStrip(QOpenGLFunctions_3_3_Core& gl, bool thick, IndexRange range);
