/*
 * Lays out tick label text as glyph quads, uploads them and draws them with one shared shader
 * program. A write call first renews the glyph atlas if the pixel size has changed, then uploads
 * the text unless it equals the last text written to that buffer. The tick draw calls upload no
 * text: they pass positions, colour and viewport size as uniforms and draw the quads already
 * there. Each axis therefore has to be written before it is drawn, and again after a change of
 * pixel ratio; the value label does both in one call.
 */
#include "axes/AxisTickLabels.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>

#include "settings/Configs.h"
#include "axes/TickLabelLayout.h"

namespace {

// The fraction is cut off: font size 13 at pixel ratio 1.5 gives 19.5, so 19 pixels.
int pixelSizeFor(const Configs& configs, const AxesInputs& band) {
    return static_cast<int>(band.layout().pixelRatio() * configs.plotOptions.fontSize);
}

}  // namespace

// Configs, band and axis settings are held by reference and must outlive this object. The class
// declares atlasPixelSize before atlas, because the atlas is built from it.
AxisTickLabels::AxisTickLabels(const Configs& configs, const AxesInputs& band, const BackendAxisSettings& xAxisSettings,
                               const BackendAxisSettings& yAxisSettings, ProgramRegistry& programs,
                               QOpenGLFunctions_3_3_Core& gl)
    : configs(configs),
      band(band),
      xAxisSettings(xAxisSettings),
      yAxisSettings(yAxisSettings),
      gl(gl),
      fontProgram(programs.get(ProgramKind::TickLabels)),
      atlasPixelSize(pixelSizeFor(configs, band)),
      atlas(std::make_unique<CharTextureAtlas>(gl, GL_TEXTURE0, configs.plotOptions.font, atlasPixelSize)),
      xLabels(gl, kInitialBufferFloats),
      yLabels(gl, kInitialBufferFloats),
      valueLabel(gl, 0) {}

void AxisTickLabels::followPixelRatio() {
    const int pixelSize = pixelSizeFor(configs, band);
    if (pixelSize == atlasPixelSize) {
        return;
    }
    atlas = std::make_unique<CharTextureAtlas>(gl, GL_TEXTURE0, configs.plotOptions.font, pixelSize);
    atlasPixelSize = pixelSize;
    // The uploaded quads hold sizes and texture positions of the old atlas. Forgetting the texts
    // makes the next write lay them out again even when the wording is unchanged.
    xWritten.clear();
    yWritten.clear();
    valueWritten.clear();
}

LabelPlacement AxisTickLabels::yPlacement() const {
    return configs.plotOptions.yAxisOnRight ? LabelPlacement::RightOfAnchor : LabelPlacement::LeftOfAnchor;
}

int AxisTickLabels::xLabelWidth(const std::string& label) const {
    return TickLabelLayout(*atlas, LabelPlacement::CentredBelow).inkWidth(label);
}

int AxisTickLabels::yLabelWidth(const std::string& label) const {
    return TickLabelLayout(*atlas, yPlacement()).inkWidth(label);
}

void AxisTickLabels::xWriteTextToBuffer(const std::vector<std::string>& labels) {
    writeTextToBuffer(xLabels, xWritten, labels, LabelPlacement::CentredBelow);
}

void AxisTickLabels::yWriteTextToBuffer(const std::vector<std::string>& labels) {
    writeTextToBuffer(yLabels, yWritten, labels, yPlacement());
}

void AxisTickLabels::writeTextToBuffer(LabelVertexBuffer& buffer, std::vector<std::string>& written,
                                       const std::vector<std::string>& labels, LabelPlacement placement) {
    // Must come before the comparison, since it may clear the written text, and before the layout,
    // which measures with the atlas.
    followPixelRatio();
    // Panning over the same ticks moves the labels through uniforms alone.
    if (labels == written) {
        return;
    }
    buffer.upload(TickLabelLayout(*atlas, placement).vertices(labels));
    // Recorded only after the upload, so an exception on the way leaves the text to be tried
    // again.
    written = labels;
}

void AxisTickLabels::drawXTickLabels(const glm::mat4& axesViewportTransform, float startPos, float tickDelta,
                                     float axisPos, int startAtLowestIdx) {
    draw(xLabels, xAxisSettings.fontColor, axesViewportTransform, startPos, tickDelta, axisPos, true,
         startAtLowestIdx);
}

void AxisTickLabels::drawYTickLabels(const glm::mat4& axesViewportTransform, std::span<const float> positions,
                                     float axisPos) {
    // An empty list would make draw() fall back to even spacing, and with start and delta both 0
    // every label would land on position 0.
    if (positions.empty()) {
        return;
    }
    draw(yLabels, yAxisSettings.fontColor, axesViewportTransform, 0.0f, 0.0f, axisPos, false, 1, positions);
}

void AxisTickLabels::drawYValueLabel(const std::string& text, const glm::mat4& axesViewportTransform, float along,
                                     float axisPos, glm::vec4 color) {
    // A buffer of its own keeps the tick texts in place. The single label has index 0, so its
    // position is startPos alone and tickDelta can be 0.
    writeTextToBuffer(valueLabel, valueWritten, {text}, yPlacement());
    draw(valueLabel, color, axesViewportTransform, along, 0.0f, axisPos, false, 1);
}

void AxisTickLabels::draw(LabelVertexBuffer& buffer, glm::vec4 color, const glm::mat4& axesViewportTransform,
                          float startPos, float tickDelta, float axisPos, bool isX, int startAtLowestIdx,
                          std::span<const float> listed) {
    // Glyph quads are measured in pixels of whatever viewport the caller set:
    // the whole canvas for x labels, the band's strip for y labels.
    std::array<GLint, 4> viewport{};
    gl.glGetIntegerv(GL_VIEWPORT, viewport.data());
    if (viewport[2] <= 0 || viewport[3] <= 0) {
        return;
    }
    gl.glEnable(GL_BLEND);
    // Alpha is blended too: a glyph or line edge must not leave the frame
    // translucent, or it shows lighter wherever the frame is composed.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    atlas->activateAndBind();
    fontProgram.bind();
    fontProgram.setUniformMatrix4fc("axes_viewport_transform", axesViewportTransform);
    fontProgram.setUniform1f("viewportWidth", static_cast<float>(viewport[2]));
    fontProgram.setUniform1f("viewportHeight", static_cast<float>(viewport[3]));
    fontProgram.setUniform1f("axisPos", axisPos);
    fontProgram.setUniform1f("startPos", startPos);
    fontProgram.setUniform1f("tickDelta", tickDelta);
    // Sampler unit 0 matches the GL_TEXTURE0 the atlas is created with.
    fontProgram.setUniform1i("text", 0);
    fontProgram.setUniform1i("isX", isX ? 1 : 0);
    fontProgram.setUniform1i("startAtLowestIdx", startAtLowestIdx);
    // Set on every draw, 0 included, because x and y labels share the program and a uniform keeps
    // its last value.
    fontProgram.setUniform1i("positionsListed", listed.empty() ? 0 : 1);
    if (!listed.empty()) {
        fontProgram.setUniform1fv("listedPositions", listed);
    }
    fontProgram.setUniform4f("fontColor", color);
    buffer.draw();
    fontProgram.unBind();
    atlas->unBind();
    // Blending ends up off whatever it was on entry, so a caller that needs it must enable it
    // again.
    gl.glDisable(GL_BLEND);
}
