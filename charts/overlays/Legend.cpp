/*
 * Draws a legend in two stages: construction does the work that depends on the labels, and each
 * draw only places the result. The constructor builds the glyph atlas, uploads the label quads,
 * and hands their measured extent to the layout. A draw asks the layout for the shift to the
 * wanted corner, then paints the background box, the text and the swatches in that order. Box and
 * swatches share one unit quad that uniforms stretch and place.
 */
#include "overlays/Legend.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <span>
#include <string>

#include "axes/TickLabelLayout.h"

namespace {

constexpr GLenum kAtlasTextureUnit = GL_TEXTURE2;

// A corner of the unit square and the edge its colour comes from.
struct QuadCorner {
    float x;
    float y;
    int side;  // 0 left, 1 right
};

// The two triangles wind in opposite directions, so the full rectangle shows only while face
// culling is off.
constexpr std::array<QuadCorner, 6> kUnitQuad{
    {{0.0f, 0.0f, 0}, {1.0f, 0.0f, 1}, {0.0f, 1.0f, 0}, {1.0f, 0.0f, 1}, {0.0f, 1.0f, 0}, {1.0f, 1.0f, 1}}};
constexpr GLsizei kQuadStride = sizeof(QuadCorner);

// The fraction is cut off: a font size of 13 at ratio 1.5 gives 19, not 19.5. The settings' scale
// is left out here, because it is applied to the finished glyphs through the layout's glyphScale.
int atlasPixelSize(const BackendLegendSettings& settings, double pixelRatio) {
    return static_cast<int>(pixelRatio * settings.fontSize);
}

std::vector<std::string> labelsOf(const std::vector<LegendItemGlm>& items) {
    std::vector<std::string> labels;
    labels.reserve(items.size());
    for (const LegendItemGlm& item : items) {
        labels.push_back(item.label);
    }
    return labels;
}

LabelExtent measure(const CharTextureAtlas& atlas, const std::vector<std::string>& labels) {
    LabelExtent extent;
    for (const std::string& label : labels) {
        // 64 bits: millions of wide glyphs would wrap a 32-bit pen around.
        std::uint64_t pen = 0;
        for (const char c : label) {
            const Character& glyph = atlas.glyphOrSubstitute(c);
            // The shift divides by 64 and drops the remainder for each glyph, not once per label:
            // three advances of 100 add up to 3, not 4.
            pen += glyph.advance >> 6;
            extent.height = std::max(extent.height, static_cast<float>(glyph.size.y));
        }
        extent.width = std::max(extent.width, static_cast<float>(pen));
    }
    return extent;
}

}  // namespace

// Members are initialised in the order the header declares them. The layout's initialiser calls
// writeLabelsToBuffer, which reads items, atlas and textBuffer, so layout must stay declared after
// those three. The line count comes from this->items because the parameter of the same name has
// already been moved from.
Legend::Legend(std::vector<LegendItemGlm> items, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
               BackendLegendSettings settings, double pixelRatio)
    : items(std::move(items)),
      gl(gl),
      settings(settings),
      pixelRatio(pixelRatio),
      boxProgram(programs.get(ProgramKind::LegendBoxes)),
      textProgram(programs.get(ProgramKind::LegendText)),
      atlas(gl, kAtlasTextureUnit, settings.font, atlasPixelSize(settings, pixelRatio)),
      boxVao(gl),
      boxVbo(gl),
      textBuffer(gl, 0),
      layout(settings, pixelRatio, writeLabelsToBuffer(),
             static_cast<int>(this->items.size())) {
    setupBoxBuffer();
}

void Legend::setupBoxBuffer() {
    boxVao.bind();
    boxVbo.uploadStaticBytes(std::as_bytes(std::span(kUnitQuad)));
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kQuadStride, nullptr);
    gl.glEnableVertexAttribArray(0);
    // The integer variant hands side to the shader as an int; glVertexAttribPointer would convert
    // it to float.
    gl.glVertexAttribIPointer(1, 1, GL_INT, kQuadStride, reinterpret_cast<const void*>(offsetof(QuadCorner, side)));
    gl.glEnableVertexAttribArray(1);
    // Whatever binds buffers next must not record them in this layout.
    boxVao.unBind();
}

LabelExtent Legend::writeLabelsToBuffer() {
    const std::vector<std::string> labels = labelsOf(items);
    std::cout << "NUM LABELS: " << labels.size() << std::endl;
    textBuffer.upload(TickLabelLayout(atlas, LabelPlacement::PenBelowAnchor).vertices(labels));
    return measure(atlas, labels);
}

void Legend::draw(const ViewportRect& plotArea, LegendCorner corner) {
    // An empty plot area would make the divisions below divide by zero.
    if (plotArea.width <= 0 || plotArea.height <= 0) {
        return;
    }
    // Normalised device coordinates span 2 across the viewport, so in an area 800 pixels wide one
    // pixel is 0.0025.
    const glm::vec2 pixelToNdc(2.0f / static_cast<float>(plotArea.width), 2.0f / static_cast<float>(plotArea.height));
    const LegendShift shift =
        layout.cornerShift(static_cast<float>(plotArea.width), static_cast<float>(plotArea.height), corner);
    gl.glEnable(GL_BLEND);
    // Alpha is blended too, so the frame stays opaque under a translucent box or glyph edge.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    boxProgram.bind();
    boxProgram.setUniform2f("pixelToNdc", pixelToNdc);
    drawRect(shifted(layout.box(), shift), settings.backgroundColor, settings.backgroundColor);
    drawLabels(pixelToNdc, shift);
    // drawLabels leaves the text program bound, so the box program has to be bound again. Its
    // pixelToNdc is still set, since uniforms belong to the program and outlast the switch.
    boxProgram.bind();
    for (std::size_t i = 0; i < items.size(); ++i) {
        drawRect(shifted(layout.swatch(static_cast<int>(i)), shift), items[i].leftColor, items[i].rightColor);
    }
    // Blending is left off whatever its state was before the call, and the blend function stays
    // changed.
    gl.glDisable(GL_BLEND);
}

// Relies on draw having bound boxProgram and set pixelToNdc; only the values that differ between
// rectangles are set here.
void Legend::drawRect(const LegendRect& rect, glm::vec4 leftColor, glm::vec4 rightColor) {
    boxProgram.setUniform2f("fromTopRight", {rect.fromRight, rect.fromTop});
    boxProgram.setUniform2f("rectSize", {rect.width, rect.height});
    boxProgram.setUniform4f("leftColor", leftColor);
    boxProgram.setUniform4f("rightColor", rightColor);
    boxVao.bind();
    gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(kUnitQuad.size()));
    boxVao.unBind();
}

void Legend::drawLabels(glm::vec2 pixelToNdc, LegendShift shift) {
    textProgram.bind();
    atlas.activateAndBind();
    // A sampler uniform takes the unit's index, not its enum: GL_TEXTURE2 becomes 2.
    textProgram.setUniform1i("text", static_cast<int>(kAtlasTextureUnit - GL_TEXTURE0));
    textProgram.setUniform4f("fontColor", settings.fontColor);
    textProgram.setUniform2f("pixelToNdc", pixelToNdc);
    textProgram.setUniform1f("scale", layout.glyphScale());
    // The corner shift reaches the text only through this anchor, so changing corners needs no new
    // upload of the glyph quads.
    textProgram.setUniform2f("firstAnchorFromTopRight",
                             {layout.textFromRight() + shift.fromRight, layout.lineTop(0) + shift.fromTop});
    textProgram.setUniform1f("lineStep", layout.lineStep());
    textBuffer.draw();
    atlas.unBind();
}
