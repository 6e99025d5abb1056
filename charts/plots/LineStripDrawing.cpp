#include "plots/LineStripDrawing.h"

#include <QOpenGLFunctions_3_3_Core>

#include "scene/Camera.h"
#include "scene/LinkedSubplot.h"
#include "scene/WindowViewportObject.h"
#include "shaders/Program.h"

bool utils_isThickLine(bool simpleLine, IndexRange range) { return !simpleLine && range.count >= 4; }

void utils_setThickLineUniforms(Program& program, const Camera& camera, const LinkedSubplot& linkedSubplot,
                                double width, double miterLimit, IndexRange range) {
    program.setUniform1f("aspectRatio", static_cast<float>(camera.getAspectRatio()));
    program.setUniform1f("width", static_cast<float>(width / 100.0));
    program.setUniform1f("miterLimit", static_cast<float>(miterLimit));
    program.setUniform1f("yHeightProportion", static_cast<float>(linkedSubplot.yHeightProportion));
    program.setUniform1f("subplotHeightProportion",
                         static_cast<float>(linkedSubplot.viewport.subplotSizePercent().second));
    program.setUniform1i("numVertices", range.first + range.count);
}

void utils_drawLineStrip(QOpenGLFunctions_3_3_Core& gl, bool thick, IndexRange range) {
    if (range.count < 2) {
        return;
    }
    gl.glDrawArrays(thick ? GL_LINE_STRIP_ADJACENCY : GL_LINE_STRIP, range.first, range.count);
}
