/*
 * Checks colours given as float lists and converts them to glm vectors or Qt style sheet text. One
 * range test backs two ways of failing: the throwing checks let a caller recover, while the
 * converters print to stderr and exit the process. A list should therefore pass a throwing check
 * before it is converted.
 */
#include "settings/ColorUtils.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace {

constexpr const char* kColorSizeMessage =
    "CRITICAL ERROR: Color must be an array of size 1-4 (that will fill RGBA array from left to right).";
constexpr const char* kColorRangeMessage = "CRITICAL_ERROR: RGBA color must be in the range [0, 1]";

// Written as a positive range test so that NaN fails it.
bool isUnitInterval(float v) { return v >= 0.0f && v <= 1.0f; }

[[noreturn]] void exitWithMessage(const char* message) {
    std::cerr << message << std::endl;
    std::exit(1);
}

QString formatComponent(float component) { return QString::number(static_cast<double>(component), 'f', 6); }

}  // namespace

glm::vec4 utils_colorToGlmVec(const float* values, int count) {
    if (count <= 0) {
        exitWithMessage(kColorSizeMessage);
    }
    for (int i = 0; i < count; ++i) {
        if (!isUnitInterval(values[i])) {
            exitWithMessage(kColorRangeMessage);
        }
    }
    // Tested after the range loop, so five entries with a 2.0 among them report the range message;
    // it must still precede the copy, as result has four components.
    if (count > 4) {
        exitWithMessage(kColorSizeMessage);
    }
    // Starting from opaque black supplies the missing entries: {0.5} becomes (0.5, 0, 0, 1).
    glm::vec4 result(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        result[i] = values[i];
    }
    return result;
}

glm::vec4 utils_colorToGlmVec(const std::vector<float>& color) {
    return utils_colorToGlmVec(color.data(), static_cast<int>(color.size()));
}

QString utils_glmBackgroundColorToQtStylesheet(glm::vec4 color) {
    return QStringLiteral("background-color: %1;").arg(utils_qtRgba(color * 255.0f));
}

QString utils_qtRgba(glm::vec4 scaledComponents) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(formatComponent(scaledComponents.r), formatComponent(scaledComponents.g),
             formatComponent(scaledComponents.b), formatComponent(scaledComponents.a));
}

void throwExpectionOnInvalidColor(const std::vector<float>& color) {
    if (color.empty() || color.size() > 4) {
        throw std::invalid_argument("Color must be an array of length 1-4 (RGBA)");
    }
    for (float v : color) {
        if (!isUnitInterval(v)) {
            throw std::invalid_argument("Color RGBA entries must be a value between 0 and 1.");
        }
    }
}

void throwExpectionOnInvalidColorOptional(const std::optional<std::vector<float>>& color) {
    // An unset colour passes, since it later takes the colour mode's default.
    if (color) {
        throwExpectionOnInvalidColor(*color);
    }
}
