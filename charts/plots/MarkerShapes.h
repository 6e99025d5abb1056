#pragma once

#include <array>
#include <string>

// The marker images of scatter plots, indexed by ScatterSettings::shape.
inline constexpr std::array<const char*, 4> kMarkerImageNames{"circle.png", "triangle_up.png", "triangle_down.png",
                                                               "cross.png"};

inline bool utils_isMarkerShape(int shape) { return shape >= 0 && shape < static_cast<int>(kMarkerImageNames.size()); }

// Resource path of a valid shape's image.
inline std::string utils_markerResourcePath(int shape) {
    return std::string(":/scatterTexture/charts/plots/textures/") + kMarkerImageNames[static_cast<std::size_t>(shape)];
}
