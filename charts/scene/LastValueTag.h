#pragma once

#include <optional>
#include <string>

#include "overlays/LastValueTagLayout.h"
#include "overlays/NewestValueIndex.h"
#include "plots/BasePlot.h"
#include "shaders/GlBuffer.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"

class AxisTickLabels;
class Configs;
class LinkedSubplot;
class QOpenGLFunctions_3_3_Core;
class WindowViewportObject;

// The newest value of a band's first plot as a tag on the band's y axis: a
// box in the colour of the newest candle (or of the line or bars) holding the
// value in the tick labels' format, and a dotted line in the same colour
// across the band at the value. It follows appended and replaced points on
// the next frame, and costs the same whatever the length of the series.
// Needs the band's GL context current from construction to destruction.
class LastValueTag {
public:
    // The band is read through its read-outs; its tick labels write the
    // tag's text, and the canvas's viewport is set for the y-axis strip.
    LastValueTag(const LinkedSubplot& band, AxisTickLabels& tickLabels, WindowViewportObject& viewport,
                 const Configs& configs, ProgramRegistry& programs, QOpenGLFunctions_3_3_Core& gl);

    LastValueTag(const LastValueTag&) = delete;
    LastValueTag& operator=(const LastValueTag&) = delete;

    // The newest point of the first plot that has a finite value; nothing
    // when the band's y-axis settings hide the tag or no point has one.
    std::optional<ValueMark> newestMark();
    // The tag's text in this frame's tick label format; empty without a tag.
    std::string text();
    // Where this frame's tag box lies on the band's y-axis strip; nothing
    // without a tag. The tick labels it would partly cover are left out.
    std::optional<LastValueTagPlacement> placement();

    // Over the band's y-axis strip, covering the tick labels it meets, and
    // over its plots; inside the band. Leaves the band's plot-area viewport set.
    void draw();

private:
    int padding() const;
    std::optional<LastValueTagPlacement> placementOf(const ValueMark& mark) const;
    void uploadDots(int columns);
    // Fills the rectangle at (x, y), w by h pixels of the current viewport
    // (width by height), rows from the bottom.
    void fillRect(glm::vec4 color, float x, float y, float w, float h, float width, float height, GLint first,
                  GLsizei count);

    const LinkedSubplot& band;
    AxisTickLabels& tickLabels;
    WindowViewportObject& viewport;
    const Configs& configs;
    QOpenGLFunctions_3_3_Core& gl;
    Program& fillProgram;
    NewestValueIndex newestIndex;
    VertexArrayObject vao;
    GlBuffer vbo;
    // Columns of the dotted line in the buffer after the box's square.
    int dottedColumns = -1;
    GLsizei dotVertices = 0;
};
