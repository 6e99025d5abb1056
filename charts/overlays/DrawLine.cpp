#include "overlays/DrawLine.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>

#include "core/BandView.h"

DrawLine::DrawLine(QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs, double x, double y,
                   BackendDrawLineSettings settings)
    : points{x, y, x, y},
      gl(gl),
      vao(gl),
      program(programs.get(ProgramKind::DrawnLines)),
      settings(settings),
      vbo(gl) {
    vao.bind();
    vbo.uploadDynamic(std::array<float, 4>{});
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(0);
    vao.unBind();
}

void DrawLine::handleMouseMove(double x, double y) {
    points[2] = x;
    points[3] = y;
}

void DrawLine::draw(glm::mat4 ndcMatrix, const BandView& view) {
    // Right after the first click both ends coincide: nothing to draw yet,
    // and no direction to widen the line in.
    if (points[0] == points[2] && points[1] == points[3]) {
        return;
    }
    // Relative to the view's left and bottom edges, computed in double: a
    // float of the absolute x is coarser than a data step on long series, and
    // of the absolute y than a pixel of a short view of large prices.
    const std::array<float, 4> relative{
        static_cast<float>(points[0] - view.left), static_cast<float>(points[1] - view.bottom),
        static_cast<float>(points[2] - view.left), static_cast<float>(points[3] - view.bottom)};
    vao.bind();
    vbo.uploadDynamic(relative);

    gl.glEnable(GL_BLEND);
    // Alpha is blended too: a glyph or line edge must not leave the frame
    // translucent, or it shows lighter wherever the frame is composed.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.bind();
    program.setUniformMatrix4fc("NDCMatrix", ndcMatrix);
    program.setUniform1f("aspectRatio", static_cast<float>(view.aspectRatio));
    program.setUniform4f("color", settings.color);
    program.setUniform1f("width", static_cast<float>(settings.lineWidth / 100.0));
    program.setUniform1f("yHeightProportion", static_cast<float>(view.heightProportion));
    program.setUniform1f("subplotHeightProportion", static_cast<float>(view.plottingShareOfWindowHeight));
    gl.glDrawArrays(GL_LINE_STRIP, 0, 2);
    vao.unBind();
    gl.glDisable(GL_BLEND);
}

HoverValue DrawLine::getDataUnderMouse(double mouseX, double mouseY, double tolerance, bool ignoreDistance) const {
    const auto [x0, y0, x1, y1] = points;
    // Between the ends whichever way the line was drawn; a vertical line has no single value.
    if (!(std::min(x0, x1) < mouseX && mouseX < std::max(x0, x1))) {
        return std::nullopt;
    }
    const double value = y0 + (mouseX - x0) * (y1 - y0) / (x1 - x0);
    if (!ignoreDistance && !(value - tolerance < mouseY && mouseY < value + tolerance)) {
        return std::nullopt;
    }
    return value;
}
