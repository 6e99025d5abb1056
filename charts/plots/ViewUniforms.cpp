#include "plots/ViewUniforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BandView.h"
#include "shaders/Program.h"

namespace {

// Index differences in the shaders never overflow, and a view this far from
// the data shows none of it anyway.
constexpr double kFarthestLeftIndex = 1 << 30;
constexpr double kLowestFloat = std::numeric_limits<float>::lowest();
constexpr double kHighestFloat = std::numeric_limits<float>::max();

}  // namespace

void utils_setViewUniforms(Program& program, double xDelta, const glm::mat4& ndcMatrix, const BandView& view) {
    const double leftInSpacings = xDelta > 0.0 && std::isfinite(view.left) ? view.left / xDelta : 0.0;
    const double leftIndex = std::clamp(std::floor(leftInSpacings), -kFarthestLeftIndex, kFarthestLeftIndex);
    program.setUniform1f("xDelta", static_cast<float>(xDelta));
    program.setUniformMatrix4fc("NDCMatrix", ndcMatrix);
    program.setUniform1i("leftIndex", static_cast<int>(leftIndex));
    program.setUniform1f("leftFraction", static_cast<float>(leftInSpacings - leftIndex));
    // Within the range of a float, like the data it is subtracted from.
    const double bottom = std::isfinite(view.bottom) ? std::clamp(view.bottom, kLowestFloat, kHighestFloat) : 0.0;
    const float bottomNearest = static_cast<float>(bottom);
    program.setUniform1f("bottom", bottomNearest);
    program.setUniform1f("bottomRemainder", static_cast<float>(bottom - static_cast<double>(bottomNearest)));
    program.setUniform1i("yScaleKind", view.yScale.rule().shaderKind());
    program.setUniform1f("yReference", static_cast<float>(view.yScale.reference()));
}

SeriesView utils_seriesView(const BandView& view, double xDelta, int count) {
    return {view.left, view.right, xDelta, count, view.plotWidthPixels};
}
