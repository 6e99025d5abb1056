#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "settings/BackendSettings.h"
#include "axes/CharTextureAtlas.h"
#include "axes/LabelVertexBuffer.h"
#include "core/ViewportRect.h"
#include "overlays/LegendLayout.h"
#include "shaders/GlBuffer.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"

class QOpenGLFunctions_3_3_Core;

// A box in the top-right corner of a band's plot area with one line per
// entry: a colour swatch, then its label. The labels' glyph quads are written
// once, into a buffer as large as their text. Needs the band's GL context
// current from construction to destruction.
class Legend {
public:
    // Labels are seven-bit text (the public calls check it); the settings'
    // font and font size must be valid. Glyphs and layout are made for the
    // canvas's pixel ratio.
    Legend(std::vector<LegendItemGlm> items, QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs,
           BackendLegendSettings settings, double pixelRatio);

    Legend(const Legend&) = delete;
    Legend& operator=(const Legend&) = delete;

    // Into the band's plot-area viewport, plotArea, which the caller has set,
    // over whatever is drawn there, in the given corner of it.
    void draw(const ViewportRect& plotArea, LegendCorner corner);

    const std::vector<LegendItemGlm>& getItems() const { return items; }
    const BackendLegendSettings& getSettings() const { return settings; }
    // The canvas pixel ratio its glyphs and layout were made for.
    double getPixelRatio() const { return pixelRatio; }
    const LegendLayout& getLayout() const { return layout; }

private:
    void setupBoxBuffer();
    LabelExtent writeLabelsToBuffer();
    void drawRect(const LegendRect& rect, glm::vec4 leftColor, glm::vec4 rightColor);
    void drawLabels(glm::vec2 pixelToNdc, LegendShift shift);

    std::vector<LegendItemGlm> items;
    QOpenGLFunctions_3_3_Core& gl;
    BackendLegendSettings settings;
    double pixelRatio;
    Program& boxProgram;
    Program& textProgram;
    CharTextureAtlas atlas;
    VertexArrayObject boxVao;
    GlBuffer boxVbo;
    LabelVertexBuffer textBuffer;
    LegendLayout layout;
};
