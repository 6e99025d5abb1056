#include "widgets/PainterUtils.h"

#include <QPainter>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <stdexcept>

#include "axes/FontFile.h"

namespace {

constexpr int kFallbackPointSize = 10;
// Larger text cannot fit a canvas anyway, and laying out glyphs of absurd
// sizes would stall every frame.
constexpr int kLargestPointSize = 500;

int colorChannel(float component) {
    // NaN fails the comparison and becomes 0.
    const float clamped = component > 0.0f ? std::min(component, 1.0f) : 0.0f;
    return static_cast<int>(clamped * 255.0f);
}

}  // namespace

QColor utils_glmToQColor(glm::vec4 color) {
    return {colorChannel(color.r), colorChannel(color.g), colorChannel(color.b), colorChannel(color.a)};
}

QFont utils_overlayFont(Font font, int pointSize) {
    QFont qtFont;
    try {
        qtFont = utils_getQtFont(font);
    } catch (const std::invalid_argument&) {
        qtFont = utils_getQtFont(Font::Arial);
    }
    qtFont.setPointSize(pointSize > 0 ? std::min(pointSize, kLargestPointSize) : kFallbackPointSize);
    return qtFont;
}

void utils_paintBox(QPainter& painter, const QRect& box, const QColor& fill, const QColor& outline) {
    // Whole pixels, each painted once: exact at any antialiasing setting, and
    // a translucent outline never blends over the fill or over itself.
    const QRect inner = box.adjusted(1, 1, -1, -1);
    if (!inner.isEmpty()) {
        painter.fillRect(inner, fill);
    }
    for (const QRect& part : QRegion(box).subtracted(QRegion(inner))) {
        painter.fillRect(part, outline);
    }
}
