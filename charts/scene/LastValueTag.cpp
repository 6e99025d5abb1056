/*
 * Draws the newest value of a band's first plot as a filled box on the y-axis strip and a dotted
 * line across the plot area. The mark is found first, then placed in rows of the strip; the
 * queries for text and placement and the drawing itself go through the same helpers, so they agree
 * within a frame. One vertex buffer holds a unit square followed by the dots, and a pixel-to-clip
 * matrix puts either part in place. The label is written last, over the box.
 */
#include "scene/LastValueTag.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "settings/Configs.h"
#include "plots/BasePlotData.h"
#include "scene/LinkedSubplot.h"
#include "scene/WindowViewportObject.h"

namespace {

// The box's square, first in the buffer; the line's dots follow it.
constexpr std::array kUnitSquare{0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
// Two triangles. It is also the offset at which the dots' vertices begin.
constexpr GLsizei kSquareVertices = 6;
// Device pixels of a dot and of the gap after it, at a pixel ratio of one.
constexpr int kDotPx = 2;
constexpr int kGapPx = 2;
// Rows between the text and the box's edges: a third of a line, and at least this.
constexpr int kMinPaddingPx = 2;

}  // namespace

LastValueTag::LastValueTag(const LinkedSubplot& band, AxisTickLabels& tickLabels, WindowViewportObject& viewport,
                           const Configs& configs, ProgramRegistry& programs, QOpenGLFunctions_3_3_Core& gl)
    : band(band),
      tickLabels(tickLabels),
      viewport(viewport),
      configs(configs),
      gl(gl),
      fillProgram(programs.get(ProgramKind::AxisLines)),
      vao(gl),
      vbo(gl) {
    vao.bind();
    vbo.uploadStatic(kUnitSquare);
    // The pointer call records the buffer bound at that moment in the vertex array, so the array
    // is bound and the buffer filled before it.
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(0);
    // Whatever binds buffers next must not record them in this layout.
    vao.unBind();
}

std::optional<ValueMark> LastValueTag::newestMark() {
    const JointPlotData& plotData = band.plots();
    if (!band.settings().yAxis.showLastValue || !plotData.hasPlots()) {
        return std::nullopt;
    }
    const BasePlot& plot = *plotData.plots.front();
    const std::optional<int> index = newestIndex.find(
        plot.getPlotData()->numDatapoints, [&plot](int i) { return plot.valueMarkAt(i).has_value(); });
    return index ? plot.valueMarkAt(*index) : std::nullopt;
}

std::string LastValueTag::text() {
    const std::optional<ValueMark> mark = newestMark();
    return mark ? band.ticks().yValueText(mark->value) : std::string();
}

// Whole pixels: a line of 15 gives a padding of 5 and a box 25 high, while a line of 5 would give
// 1 and gets the minimum of 2.
int LastValueTag::padding() const { return std::max(kMinPaddingPx, tickLabels.lineHeight() / 3); }

std::optional<LastValueTagPlacement> LastValueTag::placementOf(const ValueMark& mark) const {
    const ViewportRect strip =
        viewport.linkedSubplotYAxisRect(band.startProportion(), band.heightProportion());
    // The bottom and top of the scale are in scale units, not values, so the mark's value is
    // converted before it is compared with them.
    const YAxisScale scale = band.yScale();
    return utils_lastValueTagPlacement(scale.unitsOf(mark.value), scale.bottom(), scale.top(), strip.height,
                                       tickLabels.lineHeight() + 2 * padding());
}

std::optional<LastValueTagPlacement> LastValueTag::placement() {
    const std::optional<ValueMark> mark = newestMark();
    return mark ? placementOf(*mark) : std::nullopt;
}

void LastValueTag::uploadDots(int columns) {
    // The count starts at -1, so the first draw fills in the dots.
    if (columns == dottedColumns) {
        return;
    }
    // Rounded to whole pixels and at least 1: a ratio of 1.5 becomes 2, giving dots and gaps of 4
    // pixels each.
    const int scale = std::max(1, static_cast<int>(std::lround(viewport.pixelRatio())));
    // The upload replaces the whole buffer, so the square has to be written again ahead of the
    // dots.
    std::vector<float> corners(kUnitSquare.begin(), kUnitSquare.end());
    const std::vector<float> dots = utils_dottedLineQuads(columns, kDotPx * scale, kGapPx * scale);
    corners.insert(corners.end(), dots.begin(), dots.end());
    vao.bind();
    vbo.uploadStatic(corners);
    vao.unBind();
    dottedColumns = columns;
    // Two floats make a vertex.
    dotVertices = static_cast<GLsizei>(dots.size() / 2);
}

void LastValueTag::fillRect(glm::vec4 color, float x, float y, float w, float h, float width, float height,
                            GLint first, GLsizei count) {
    // Maps the unit square onto the rectangle: in a viewport 200 wide, x = 50 and w = 100 give an
    // offset of -0.5 and a scale of 1, so 0 to 1 lands on -0.5 to 0.5, pixels 50 to 150. With w
    // and h of 1, as for the dots, buffer coordinates are pixels from (x, y).
    glm::mat4 pixelsToClip = glm::translate(glm::mat4(1.0f), glm::vec3(2.0f * x / width - 1.0f,
                                                                       2.0f * y / height - 1.0f, 0.0f));
    pixelsToClip = glm::scale(pixelsToClip, glm::vec3(2.0f * w / width, 2.0f * h / height, 1.0f));
    fillProgram.setUniformMatrix4fc("axes_viewport_transform", pixelsToClip);
    fillProgram.setUniform4f("lineColor", color);
    gl.glDrawArrays(GL_TRIANGLES, first, count);
}

void LastValueTag::draw() {
    const std::optional<ValueMark> mark = newestMark();
    if (!mark) {
        return;
    }
    const std::string label = band.ticks().yValueText(mark->value);
    const double yStart = band.startProportion();
    const double yHeight = band.heightProportion();
    const ViewportRect strip = viewport.linkedSubplotYAxisRect(yStart, yHeight);
    const ViewportRect plot = viewport.linkedSubplotPlotRect(yStart, yHeight);
    // The y-axis rectangle spans the plot area as well as the strip, so the difference is the
    // strip alone.
    const int stripColumns = strip.width - plot.width;
    const int lineHeight = tickLabels.lineHeight();
    const std::optional<LastValueTagPlacement> placement = placementOf(*mark);
    // Leaves before the viewport or the blending is changed.
    if (!placement || stripColumns <= 0) {
        return;
    }
    const glm::mat4 axisTransform = viewport.setForLinkedSubplotYAxis(yStart, yHeight);
    const bool onRight = configs.plotOptions.yAxisOnRight;
    const auto width = static_cast<float>(strip.width);
    const auto height = static_cast<float>(strip.height);
    gl.glEnable(GL_BLEND);
    // Alpha is blended too, so the frame stays opaque under a translucent colour.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Before the bind below, because an upload ends by unbinding the vertex array.
    uploadDots(plot.width);
    vao.bind();
    fillProgram.bind();
    // A placement may come without a row for the value; then the box is drawn without its line.
    if (placement->valueRow) {
        const auto plotLeft = static_cast<float>(onRight ? 0 : stripColumns);
        fillRect(mark->color, plotLeft, static_cast<float>(*placement->valueRow), 1.0f, 1.0f, width, height,
                 kSquareVertices, dotVertices);
    }
    fillRect(mark->color, static_cast<float>(onRight ? plot.width : 0), static_cast<float>(placement->bottomRow),
             static_cast<float>(stripColumns), static_cast<float>(placement->height), width, height, 0,
             kSquareVertices);
    vao.unBind();
    gl.glDisable(GL_BLEND);
    // The text sits where a tick label at its middle row would, centred
    // between the paddings.
    const int anchorRow = placement->bottomRow + padding() + lineHeight / 2;
    // Half a tick height outside the plot's edge: a tickHeight of 0.04 puts the label at 1.02 on
    // the right or -1.02 on the left.
    const float axisPos = onRight ? 1.0f : -1.0f;
    const float labelsAt = axisPos + axisPos * band.settings().yAxis.tickHeight * 0.5f;
    // The row becomes a clip coordinate: row 112 of 400 gives -0.44.
    tickLabels.drawYValueLabel(label, axisTransform, 2.0f * static_cast<float>(anchorRow) / height - 1.0f, labelsAt,
                               utils_tagTextColor(mark->color));
    // The band draws its lines next and relies on the plot area's viewport.
    viewport.setForLinkedSubplotPlot(yStart, yHeight);
}
