#pragma once

#include <glm/vec4.hpp>

// The palette of a colour mode: the colours every element falls back to when
// the caller sets none.
class ColorModeDefaults {
public:
    virtual ~ColorModeDefaults() = default;

    glm::vec4 backgroundColor{};
    glm::vec4 axisColor{};
    glm::vec4 gridlineColor{};
    glm::vec4 fontColor{};
};

class LightModeDefaults : public ColorModeDefaults {
public:
    LightModeDefaults();
};

class DarkModeDefaults : public ColorModeDefaults {
public:
    DarkModeDefaults();
};

// Kept for a future custom palette; no colour mode selects it yet.
class CustomModeDefaults : public ColorModeDefaults {
public:
    CustomModeDefaults();
};
