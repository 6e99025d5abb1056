#include "plots/ViewUniforms.h"

#include <algorithm>
#include <cmath>

#include "scene/Camera.h"
#include "shaders/Program.h"

namespace {

// Index differences in the shaders never overflow, and a view this far from
// the data shows none of it anyway.
constexpr double kFarthestLeftIndex = 1 << 30;

}  // namespace

void utils_setViewUniforms(Program& program, double xDelta, const glm::mat4& ndcMatrix, const Camera& camera) {
    const double leftInSpacings = xDelta > 0.0 && std::isfinite(camera.left) ? camera.left / xDelta : 0.0;
    const double leftIndex = std::clamp(std::floor(leftInSpacings), -kFarthestLeftIndex, kFarthestLeftIndex);
    program.setUniform1f("xDelta", static_cast<float>(xDelta));
    program.setUniformMatrix4fc("NDCMatrix", ndcMatrix);
    program.setUniform1i("leftIndex", static_cast<int>(leftIndex));
    program.setUniform1f("leftFraction", static_cast<float>(leftInSpacings - leftIndex));
    const float bottom = std::isfinite(camera.bottom) ? static_cast<float>(camera.bottom) : 0.0f;
    program.setUniform1f("bottom", bottom);
    program.setUniform1f("bottomRemainder", static_cast<float>(camera.bottom - static_cast<double>(bottom)));
}
