/*
 * Fills the light, dark and custom palettes by assignment in the constructor bodies, because the
 * four colours are base-class members that a derived constructor cannot name in its initializer
 * list; each colour is opaque RGBA in [0, 1].
 */
#include "settings/ColorModeDefaults.h"

LightModeDefaults::LightModeDefaults() {
    backgroundColor = {0.9999f, 0.9999f, 0.9999f, 1.0f};
    axisColor = {0.29f, 0.29f, 0.29f, 1.0f};
    gridlineColor = {0.878f, 0.878f, 0.878f, 1.0f};
    fontColor = {0.29f, 0.29f, 0.29f, 1.0f};
}

DarkModeDefaults::DarkModeDefaults() {
    backgroundColor = {0.122f, 0.122f, 0.122f, 1.0f};
    axisColor = {0.843f, 0.843f, 0.843f, 1.0f};
    gridlineColor = {0.251f, 0.251f, 0.251f, 1.0f};
    fontColor = {0.843f, 0.843f, 0.843f, 1.0f};
}

CustomModeDefaults::CustomModeDefaults() {
    backgroundColor = {0.67f, 0.23f, 0.56f, 1.0f};
    axisColor = {0.67f, 0.23f, 0.56f, 1.0f};
    gridlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
    fontColor = {0.67f, 0.23f, 0.56f, 1.0f};
}
