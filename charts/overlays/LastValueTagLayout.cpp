#include "overlays/LastValueTagLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Perceived brightness above which dark text reads better (ITU-R BT.601 weights).
constexpr float kDarkTextAbove = 0.55f;

}  // namespace

std::optional<LastValueTagPlacement> utils_lastValueTagPlacement(double value, double viewBottom, double viewTop,
                                                                int bandRows, int tagHeight) {
    const double span = viewTop - viewBottom;
    if (!std::isfinite(value) || !(span > 0.0) || !std::isfinite(span) || tagHeight <= 0 || bandRows < tagHeight) {
        return std::nullopt;
    }
    const double rows = (value - viewBottom) / span * bandRows;
    std::optional<int> valueRow;
    if (value >= viewBottom && value <= viewTop) {
        // The top of the view is the top edge of the band's highest row.
        valueRow = std::min(static_cast<int>(std::floor(rows)), bandRows - 1);
    }
    // Rows far beyond the band are clamped before converting: the view may be
    // zoomed so that they overflow an int.
    const double centre = std::clamp(std::floor(rows), -1.0, static_cast<double>(bandRows));
    const int bottomRow = std::clamp(static_cast<int>(centre) - tagHeight / 2, 0, bandRows - tagHeight);
    return LastValueTagPlacement{bottomRow, tagHeight, valueRow};
}

glm::vec4 utils_tagTextColor(glm::vec4 fill) {
    const float brightness = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return brightness > kDarkTextAbove ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
}

std::vector<float> utils_dottedLineQuads(int columns, int dot, int gap) {
    std::vector<float> corners;
    if (columns <= 0 || dot <= 0 || gap < 0) {
        return corners;
    }
    const int period = dot + gap;
    corners.reserve(static_cast<std::size_t>(columns / period + 1) * 12);
    for (int start = 0; start < columns; start += period) {
        const auto x0 = static_cast<float>(start);
        const auto x1 = static_cast<float>(std::min(start + dot, columns));
        corners.insert(corners.end(), {x0, 0.0f, x1, 0.0f, x0, 1.0f, x1, 0.0f, x1, 1.0f, x0, 1.0f});
    }
    return corners;
}
