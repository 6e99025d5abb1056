#include "plots/ScatterPlot.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>

#include "plots/DepthTestScope.h"
#include "plots/DrawSpan.h"
#include "plots/MarkerImage.h"
#include "plots/MarkerShapes.h"
#include "plots/ViewUniforms.h"

namespace {

// Corners of a marker's square, two triangles; the shader scales them to the
// marker's half-size.
constexpr std::array<float, 12> kQuadCorners{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f,
                                             -1.0f, 1.0f,  1.0f,  1.0f, 1.0f, -1.0f};
constexpr GLsizei kQuadVertices = kQuadCorners.size() / 2;
constexpr GLenum kMarkerTextureUnit = GL_TEXTURE1;

}  // namespace

ScatterPlot::ScatterPlot(BackendScatterSettings settings, const SharedXData& sharedXData,
                         QOpenGLFunctions_3_3_Core& gl, ProgramRegistry& programs, const ScatterX& x, const float* y,
                         std::size_t n)
    : settings(settings),
      gl(gl),
      scatterProgram(programs.get(ProgramKind::Markers)),
      scatterData(x, y, n, sharedXData),
      vao(gl),
      xIndexVbo(gl),
      yVbo(gl),
      quadVbo(gl),
      shapeTexture(gl) {
    initializeAllBuffers();
    setupTexture();
}

void ScatterPlot::widenBounds(std::span<float> min, std::span<float> max, int firstChanged) const {
    const StdPtrVector<int>& indices = scatterData.getXIndices();
    const StdPtrVector<float>& values = scatterData.getYData();
    const std::size_t count = std::min(min.size(), max.size());
    // Markers kept in index order start at the first changed index; the
    // others are all looked at.
    for (std::size_t j = scatterData.firstPointFrom(firstChanged); j < indices.size; ++j) {
        const int k = indices[j];
        // The public calls refuse such points; one that got here has no bound to raise.
        if (k < firstChanged || static_cast<std::size_t>(k) >= count) {
            continue;
        }
        widenAt(min, max, static_cast<std::size_t>(k), values[j], values[j]);
    }
}

void ScatterPlot::initializeAllBuffers() {
    vao.bind();
    const StdPtrVector<int>& xIndices = scatterData.getXIndices();
    const StdPtrVector<float>& y = scatterData.getYData();
    std::span<const int> indices(xIndices.data, xIndices.size);
    std::span<const float> values(y.data, y.size);
    // Drawn in index order, so the markers in view are one run of instances.
    std::vector<float> sortedValues;
    if (!std::is_sorted(indices.begin(), indices.end())) {
        std::vector<std::size_t> order(indices.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return indices[a] < indices[b]; });
        for (std::size_t i : order) {
            sortedIndices.push_back(indices[i]);
            sortedValues.push_back(values[i]);
        }
        indices = sortedIndices;
        values = sortedValues;
    }
    drawnIndices = indices;
    xIndexRoom = GrowingBufferRoom(indices.size());
    yRoom = GrowingBufferRoom(values.size());
    // x stays an index on the GPU: the shader subtracts the view's left index
    // before anything becomes a float, so points of a long series keep their place.
    xIndexVbo.uploadStaticBytes(std::as_bytes(indices));
    gl.glVertexAttribIPointer(0, 1, GL_INT, sizeof(int), nullptr);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribDivisor(0, 1);

    yVbo.uploadStatic(values);
    gl.glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribDivisor(1, 1);

    quadVbo.uploadStatic(kQuadCorners);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(2);
    // Whatever binds buffers next must not record them in this layout.
    vao.unBind();
}

int ScatterPlot::appendMarkers(const LiveMarkers& markers) {
    if (markers.x.empty()) {
        return INT_MAX;
    }
    const std::size_t first = scatterData.appendPoints(markers.x, markers.y);
    firstUnuploaded = std::min(firstUnuploaded, first);
    return *std::min_element(markers.x.begin(), markers.x.end());
}

int ScatterPlot::replaceNewestMarkers(const LiveMarkers& markers, int newestIndex) {
    const std::size_t first = scatterData.replacePointsAt(newestIndex, markers.y);
    firstUnuploaded = std::min(firstUnuploaded, first);
    return newestIndex;
}

void ScatterPlot::uploadChanges() {
    if (firstUnuploaded == SIZE_MAX) {
        return;
    }
    // Live points are owned and in index order: they are drawn as they are.
    sortedIndices = {};
    const StdPtrVector<int>& x = scatterData.getXIndices();
    drawnIndices = std::span<const int>(x.data, x.size);
    static_assert(sizeof(int) == sizeof(float), "the index buffer's room is counted in floats");
    const std::size_t from = xIndexRoom.reserve(xIndexVbo, x.size) ? 0 : std::min(firstUnuploaded, x.size);
    xIndexVbo.writeBytesAt(from * sizeof(int), std::as_bytes(drawnIndices.subspan(from)));
    utils_writeSeriesTail(yVbo, yRoom, scatterData.getYData(), static_cast<int>(std::min(firstUnuploaded, x.size)));
    firstUnuploaded = SIZE_MAX;
}

void ScatterPlot::pointMarkerAttributes(int firstMarker) {
    // Instance attributes are fetched from the attribute's start, whatever
    // the draw's first instance: a part of the markers starts here instead.
    const auto first = static_cast<std::uintptr_t>(firstMarker);
    xIndexVbo.bindAsArrayBuffer();
    gl.glVertexAttribIPointer(0, 1, GL_INT, sizeof(int), reinterpret_cast<const void*>(first * sizeof(int)));
    yVbo.bindAsArrayBuffer();
    gl.glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                             reinterpret_cast<const void*>(first * sizeof(float)));
}

IndexRange ScatterPlot::markersInView(const BandView& view) const {
    const double delta = view.xDelta;
    const IndexRange points =
        utils_pointsInView(view.left, view.right, delta, view.numDatapoints);
    if (points.count == 0) {
        return {};
    }
    // A marker's half-width in spacings: a share of the view's width, or a fixed number of spacings.
    const double halfWidth = settings.fixedSize ? settings.markerSizeFixed * view.width() / (2.0 * delta)
                                                : settings.markerSizeFree;
    const double reach = std::isfinite(halfWidth) ? std::min(std::ceil(std::abs(halfWidth)), 1.0e9) + 1.0 : 1.0e9;
    const double lo = points.first - reach;
    const double hi = points.first + points.count - 1 + reach;
    const auto begin = std::lower_bound(drawnIndices.begin(), drawnIndices.end(), lo,
                                        [](int index, double bound) { return index < bound; });
    const auto end = std::upper_bound(begin, drawnIndices.end(), hi,
                                      [](double bound, int index) { return bound < index; });
    return {static_cast<int>(begin - drawnIndices.begin()), static_cast<int>(end - begin)};
}

void ScatterPlot::setupTexture() {
    // Only the plot's own shape: the shape never changes after construction.
    const MarkerImage image(QString::fromStdString(utils_markerResourcePath(settings.shape)));
    shapeTexture.uploadRgba(image.width(), image.height(), image.pixels());
}

void ScatterPlot::draw(const glm::mat4& ndcMatrix, const BandView& view) {
    const IndexRange markers = markersInView(view);
    if (markers.count == 0) {
        return;
    }
    const DepthTestScope depthTest(gl);
    scatterProgram.bind();
    utils_setViewUniforms(scatterProgram, view.xDelta, ndcMatrix, view);
    scatterProgram.setUniform4f("color", settings.color);
    scatterProgram.setUniform1i("fixedSize", settings.fixedSize ? 1 : 0);
    scatterProgram.setUniform1f("markerSizeFixed", static_cast<float>(settings.markerSizeFixed));
    scatterProgram.setUniform1f("markerSizeFree", static_cast<float>(settings.markerSizeFree));
    scatterProgram.setUniform1f("aspectRatio", static_cast<float>(view.aspectRatio));
    scatterProgram.setUniform1i("shapeTexture", static_cast<int>(kMarkerTextureUnit - GL_TEXTURE0));
    shapeTexture.bind(kMarkerTextureUnit);
    vao.bind();
    pointMarkerAttributes(markers.first);
    gl.glDrawArraysInstanced(GL_TRIANGLES, 0, kQuadVertices, markers.count);
    vao.unBind();
}
