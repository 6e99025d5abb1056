#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "settings/BackendSettings.h"
#include "settings/PlotterSettings.h"
#include "plots/GrowingBuffer.h"
#include "plots/GrowingMarkers.h"
#include "plots/IndexRange.h"
#include "plots/OneValuePlot.h"
#include "plots/ScatterplotData.h"
#include "core/XDataTypes.h"
#include "shaders/GlBuffer.h"
#include "shaders/GlTexture.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"

class QOpenGLFunctions_3_3_Core;
class SharedXData;

// Markers at (x index, y) points laid over the other plots of a band, never
// its first plot. Each marker is one instance of a square that samples the
// shape's image; only the image's fully opaque texels are drawn, tinted with
// the plot colour. Markers keep their size on screen, or grow with the x zoom.
class ScatterPlot : public OneValuePlot, public GrowingMarkers {
public:
    // Needs the canvas's GL context current. settings.shape must be a marker
    // shape (utils_isMarkerShape) and date x values must label the x axis:
    // the public calls check both. The caller's arrays must stay alive and
    // unchanged while the plot exists.
    ScatterPlot(BackendScatterSettings settings, const SharedXData& sharedXData, QOpenGLFunctions_3_3_Core& gl,
                ProgramRegistry& programs, const ScatterX& x, const float* y, std::size_t n);

    ScatterPlot(const ScatterPlot&) = delete;
    ScatterPlot& operator=(const ScatterPlot&) = delete;

    void draw(const glm::mat4& ndcMatrix, const BandView& view) override;
    const ScatterplotData* getPlotData() const override { return &scatterData; }
    glm::vec4 getPlotColor() const override { return settings.color; }
    static constexpr PlotKind kKind{"scatter", LiveInput::markers};
    const PlotKind& kind() const override { return kKind; }
    GrowingMarkers* growingMarkers() override { return this; }
    bool overlaysOtherPlots() const override { return true; }
    // Each point bounds its own index only.
    void widenBounds(std::span<float> min, std::span<float> max, int firstChanged) const override;
    // Markers sit at x positions of their own, not one per point of the x axis.
    std::optional<ValueMark> valueMarkAt(int /*index*/) const override { return std::nullopt; }

    int appendMarkers(const LiveMarkers& markers) override;
    int replaceNewestMarkers(const LiveMarkers& markers, int newestIndex) override;
    void uploadChanges() override;

private:
    void initializeAllBuffers();
    void setupTexture();
    // Markers, in drawing order, whose square can reach into the view.
    IndexRange markersInView(const BandView& view) const;
    void pointMarkerAttributes(int firstMarker);

    BackendScatterSettings settings;
    QOpenGLFunctions_3_3_Core& gl;
    Program& scatterProgram;
    ScatterplotData scatterData;
    VertexArrayObject vao;
    GlBuffer xIndexVbo;
    GlBuffer yVbo;
    GlBuffer quadVbo;
    GlTexture shapeTexture;
    // The points' x indices in drawing order (ascending): the caller's when
    // they already are, else sortedIndices, and the plot's own once markers
    // came live.
    std::vector<int> sortedIndices;
    std::span<const int> drawnIndices;
    // Room of the two instance buffers, which grow with live markers.
    GrowingBufferRoom xIndexRoom{0};
    GrowingBufferRoom yRoom{0};
    // First marker, in drawing order, that changed since the last upload.
    std::size_t firstUnuploaded = SIZE_MAX;
};
