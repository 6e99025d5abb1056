#pragma once

#include <QColor>
#include <QFont>
#include <glm/vec4.hpp>

#include "settings/PlotterSettings.h"

class QPainter;
class QRect;

// Colour of a vec4 with components in [0, 1], each scaled by 255 and
// truncated. Components outside the range are clamped, NaN reads as 0.
QColor utils_glmToQColor(glm::vec4 color);

// The built-in font at the given point size for text painted over a frame.
// Settings are checked where the caller sets them; should a bad value still
// arrive here, painting goes on with Arial or the default size instead.
QFont utils_overlayFont(Font font, int pointSize);

// Fills the box given by its inclusive pixel corners and paints its border
// pixels in the outline colour. An empty box paints nothing.
void utils_paintBox(QPainter& painter, const QRect& box, const QColor& fill, const QColor& outline);
