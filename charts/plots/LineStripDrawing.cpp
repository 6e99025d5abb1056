/*
 * Holds the choices and sizes shared by plots drawn as line strips: whether a range can be thick,
 * the uniforms for that, how far its ink reaches and which primitive draws it. The caller passes
 * the same thick flag it chose the program by.
 */
#include "plots/LineStripDrawing.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>

#include "core/BandView.h"
#include "shaders/Program.h"

bool utils_isThickLine(bool simpleLine, IndexRange range) { return !simpleLine && range.count >= 4; }

namespace {

// Share of the window's plotting height the band has, as the geometry stage sees it.
double heightShare(const BandView& view) { return view.heightProportion * view.plottingShareOfWindowHeight; }

}  // namespace

void utils_setThickLineUniforms(Program& program, const BandView& view, double width, double miterLimit,
                                int vertexCount) {
    program.setUniform1f("aspectRatio", static_cast<float>(view.aspectRatio));
    program.setUniform1f("width", static_cast<float>(width / 100.0));
    program.setUniform1f("miterLimit", static_cast<float>(miterLimit));
    program.setUniform1f("yHeightProportion", static_cast<float>(view.heightProportion));
    program.setUniform1f("subplotHeightProportion", static_cast<float>(view.plottingShareOfWindowHeight));
    program.setUniform1i("numVertices", vertexCount);
}

double utils_thickLineReachPixels(const BandView& view, double width, double miterLimit) {
    // The geometry stage's half-thickness, from clip units (2 per band height) to pixels.
    const double bandHeightPixels = view.plotWidthPixels / view.aspectRatio;
    // Dividing by the height share keeps the thickness equal in every band. Width 1 gives 2 pixels
    // in a band 800 pixels high with share 1, and also in one 400 pixels high with share 0.5.
    const double halfWidthPixels = width / 100.0 / heightShare(view) * 0.5 * bandHeightPixels / 2.0;
    // A limit below 1 still leaves the quad's own half-thickness, hence the max; the last pixel is
    // a margin. A half-width of 2 with limit 4 reaches 9 pixels.
    return halfWidthPixels * std::max(miterLimit, 1.0) + 1.0;
}

void utils_drawLineStrip(QOpenGLFunctions_3_3_Core& gl, bool thick, IndexRange range) {
    if (range.count < 2) {
        return;
    }
    // With adjacency, n vertices give n - 3 segments: the first and last vertex serve only as
    // neighbours.
    gl.glDrawArrays(thick ? GL_LINE_STRIP_ADJACENCY : GL_LINE_STRIP, range.first, range.count);
}
