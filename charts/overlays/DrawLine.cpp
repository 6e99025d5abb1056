#include "overlays/DrawLine.h"

#include <QOpenGLFunctions_3_3_Core>

#include "core/BandView.h"

DrawLine::DrawLine(QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs)
    : gl(gl), vao(gl), program(programs.get(ProgramKind::DrawnLines)), vbo(gl) {
    vao.bind();
    vbo.uploadDynamic(std::array<float, 4>{});
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(0);
    vao.unBind();
}

void DrawLine::draw(const std::vector<DrawnSegment>& segments, glm::vec4 color, double width, glm::mat4 ndcMatrix,
                    const BandView& view) {
    if (segments.empty()) {
        return;
    }
    // Relative to the view's left and bottom edges, computed in double: a
    // float of the absolute x is coarser than a data step on long series, and
    // of the absolute y than a pixel of a short view of large prices.
    relative.clear();
    for (const DrawnSegment& s : segments) {
        relative.insert(relative.end(),
                        {static_cast<float>(s[0] - view.left), static_cast<float>(s[1] - view.bottom),
                         static_cast<float>(s[2] - view.left), static_cast<float>(s[3] - view.bottom)});
    }
    vao.bind();
    vbo.uploadDynamic(relative);

    gl.glEnable(GL_BLEND);
    // Alpha is blended too: a glyph or line edge must not leave the frame
    // translucent, or it shows lighter wherever the frame is composed.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.bind();
    program.setUniformMatrix4fc("NDCMatrix", ndcMatrix);
    program.setUniform1f("aspectRatio", static_cast<float>(view.aspectRatio));
    program.setUniform4f("color", color);
    program.setUniform1f("width", static_cast<float>(width / 100.0));
    program.setUniform1f("yHeightProportion", static_cast<float>(view.heightProportion));
    program.setUniform1f("subplotHeightProportion", static_cast<float>(view.plottingShareOfWindowHeight));
    gl.glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(2 * segments.size()));
    vao.unBind();
    gl.glDisable(GL_BLEND);
}
