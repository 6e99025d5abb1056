#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "settings/BackendSettings.h"
#include "axes/AxesInputs.h"
#include "axes/CharTextureAtlas.h"
#include "axes/LabelVertexBuffer.h"
#include "axes/TickLabelLayout.h"
#include "shaders/ProgramRegistry.h"

class Configs;
class QOpenGLFunctions_3_3_Core;

// Draws the tick labels of one band's axes on the GPU: each axis's text is one
// buffer of glyph quads placed relative to their labels' anchors, drawn with
// one call; the label positions along the axis are uniforms, so panning over
// unchanged text uploads nothing. Needs the band's GL context current from
// construction to destruction.
class AxisTickLabels {
public:
    // The labels take their colours from the band's axis settings, which the
    // caller may replace between frames.
    AxisTickLabels(const Configs& configs, const AxesInputs& band, const BackendAxisSettings& xAxisSettings,
                   const BackendAxisSettings& yAxisSettings, ProgramRegistry& programs, QOpenGLFunctions_3_3_Core& gl);

    AxisTickLabels(const AxisTickLabels&) = delete;
    AxisTickLabels& operator=(const AxisTickLabels&) = delete;

    // Label i belongs to tick i, counted from the anchor tick. Text equal to
    // the last one written is not uploaded again.
    void xWriteTextToBuffer(const std::vector<std::string>& labels);
    void yWriteTextToBuffer(const std::vector<std::string>& labels);

    // startPos and tickDelta: position of tick 0 and the distance between
    // ticks along the axis, axisPos: position across it, all in the
    // coordinates the transform maps onto the plotting area. The labels are
    // drawn into the current GL viewport.
    void drawXTickLabels(const glm::mat4& axesViewportTransform, float startPos, float tickDelta, float axisPos,
                         int startAtLowestIdx);
    // Label i at positions[i] along the y axis.
    void drawYTickLabels(const glm::mat4& axesViewportTransform, std::span<const float> positions, float axisPos);
    // One more y label, placed like the tick labels at `along` on the y axis
    // and drawn in its own colour: the text of the newest value's tag.
    void drawYValueLabel(const std::string& text, const glm::mat4& axesViewportTransform, float along,
                         float axisPos, glm::vec4 color);

    // Device pixels of a y label from its first inked column to its last, and
    // the height of a line of digits.
    int yLabelWidth(const std::string& label) const;
    int lineHeight() const { return atlas->digitHeight; }
    // Device pixels of an x label from its first inked column to its last,
    // and the least room to leave between two x labels: half the font size.
    int xLabelWidth(const std::string& label) const;
    int xLabelGap() const { return atlasPixelSize / 2; }

    // Room each axis's buffer starts with: 700 characters.
    static constexpr std::size_t kInitialBufferFloats = 21000;

private:
    // A canvas moved to a denser screen, or rendering a denser image, gets
    // glyphs rasterised at its new pixel ratio and its text laid out anew.
    void followPixelRatio();
    LabelPlacement yPlacement() const;
    void writeTextToBuffer(LabelVertexBuffer& buffer, std::vector<std::string>& written,
                           const std::vector<std::string>& labels, LabelPlacement placement);
    // Labels at startPos + i * tickDelta, or at listed[i] when listed is not empty.
    void draw(LabelVertexBuffer& buffer, glm::vec4 color, const glm::mat4& axesViewportTransform, float startPos,
              float tickDelta, float axisPos, bool isX, int startAtLowestIdx, std::span<const float> listed = {});

    const Configs& configs;
    const AxesInputs& band;
    const BackendAxisSettings& xAxisSettings;
    const BackendAxisSettings& yAxisSettings;
    QOpenGLFunctions_3_3_Core& gl;
    Program& fontProgram;
    int atlasPixelSize;
    std::unique_ptr<CharTextureAtlas> atlas;
    LabelVertexBuffer xLabels;
    LabelVertexBuffer yLabels;
    std::vector<std::string> xWritten;
    std::vector<std::string> yWritten;
    LabelVertexBuffer valueLabel;
    std::vector<std::string> valueWritten;
};
