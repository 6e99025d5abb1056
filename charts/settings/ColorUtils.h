#pragma once

#include <QString>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

// Converts a caller's colour (1 to 4 entries in [0, 1], filling RGBA from the
// left, missing alpha 1) to a vec4. An invalid colour here is an internal
// inconsistency: public calls validate colours first, so this ends the process.
glm::vec4 utils_colorToGlmVec(const float* values, int count);

// Same conversion for an already validated std::vector colour.
glm::vec4 utils_colorToGlmVec(const std::vector<float>& color);

// Qt style sheet that paints a widget's background in the given colour.
QString utils_glmBackgroundColorToQtStylesheet(glm::vec4 color);

// "rgba(R, G, B, A)" of components already scaled to 0-255, each with six
// decimals like "%f" but whatever the process locale.
QString utils_qtRgba(glm::vec4 scaledComponents);

// Public-call validation: std::invalid_argument for a colour of the wrong
// length or with an entry outside [0, 1] (NaN included).
void throwExpectionOnInvalidColor(const std::vector<float>& color);
void throwExpectionOnInvalidColorOptional(const std::optional<std::vector<float>>& color);
