#pragma once

#include "api/PlotterSettings.h"

// The surface a canvas gets: an explicit kind as asked; automatic takes the
// environment's VEXMIRA_CANVAS value ("widget" or "window") when set, else
// the widget. An unknown value is reported on stderr and the widget kept.
// Never returns automatic.
CanvasKind utils_resolveCanvasKind(CanvasKind requested, const char* environmentValue);
