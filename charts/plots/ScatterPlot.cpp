#include "plots/ScatterPlot.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QString>

#include <array>
#include <span>

#include "plots/DepthTestScope.h"
#include "plots/MarkerImage.h"
#include "plots/MarkerShapes.h"
#include "plots/ViewUniforms.h"
#include "scene/Camera.h"
#include "scene/LinkedSubplot.h"

namespace {

// Corners of a marker's square, two triangles; the shader scales them to the
// marker's half-size.
constexpr std::array<float, 12> kQuadCorners{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f,
                                             -1.0f, 1.0f,  1.0f,  1.0f, 1.0f, -1.0f};
constexpr GLsizei kQuadVertices = kQuadCorners.size() / 2;
constexpr GLenum kMarkerTextureUnit = GL_TEXTURE1;

}  // namespace

ScatterPlot::ScatterPlot(BackendScatterSettings settings, const SharedXData& sharedXData,
                         QOpenGLFunctions_3_3_Core& gl, const ScatterX& x, const float* y, std::size_t n,
                         LinkedSubplot& linkedSubplot)
    : settings(settings),
      gl(gl),
      scatterProgram(linkedSubplot.programs.get(ProgramKind::Markers)),
      scatterData(x, y, n, sharedXData),
      vao(gl),
      xIndexVbo(gl),
      yVbo(gl),
      quadVbo(gl),
      shapeTexture(gl),
      linkedSubplot(linkedSubplot) {
    initializeAllBuffers();
    setupTexture();
}

void ScatterPlot::initializeAllBuffers() {
    vao.setup();
    // x stays an index on the GPU: the shader subtracts the view's left index
    // before anything becomes a float, so points of a long series keep their place.
    const StdPtrVector<int>& xIndices = scatterData.getXIndices();
    xIndexVbo.uploadStaticBytes(std::as_bytes(std::span<const int>(xIndices.data, xIndices.size)));
    gl.glVertexAttribIPointer(0, 1, GL_INT, sizeof(int), nullptr);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribDivisor(0, 1);

    const StdPtrVector<float>& y = scatterData.getYData();
    yVbo.uploadStatic(std::span<const float>(y.data, y.size));
    gl.glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribDivisor(1, 1);

    quadVbo.uploadStatic(kQuadCorners);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(2);
    // Whatever binds buffers next must not record them in this layout.
    vao.unBind();
}

void ScatterPlot::setupTexture() {
    // Only the plot's own shape: the shape never changes after construction.
    const MarkerImage image(QString::fromStdString(utils_markerResourcePath(settings.shape)));
    shapeTexture.uploadRgba(image.width(), image.height(), image.pixels());
}

void ScatterPlot::draw(glm::mat4& ndcMatrix, Camera& camera) {
    const int count = static_cast<int>(scatterData.getXIndices().size);
    if (count == 0) {
        return;
    }
    const DepthTestScope depthTest(gl);
    scatterProgram.bind();
    utils_setViewUniforms(scatterProgram, linkedSubplot.plotData.getDelta(), ndcMatrix, camera);
    scatterProgram.setUniform4f("color", settings.color);
    scatterProgram.setUniform1i("fixedSize", settings.fixedSize ? 1 : 0);
    scatterProgram.setUniform1f("markerSizeFixed", static_cast<float>(settings.markerSizeFixed));
    scatterProgram.setUniform1f("markerSizeFree", static_cast<float>(settings.markerSizeFree));
    scatterProgram.setUniform1f("aspectRatio", static_cast<float>(camera.getAspectRatio()));
    scatterProgram.setUniform1i("shapeTexture", static_cast<int>(kMarkerTextureUnit - GL_TEXTURE0));
    shapeTexture.bind(kMarkerTextureUnit);
    vao.bind();
    gl.glDrawArraysInstanced(GL_TRIANGLES, 0, kQuadVertices, count);
    vao.unBind();
}
