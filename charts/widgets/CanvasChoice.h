#pragma once

#include "settings/PlotterSettings.h"

// The surface a canvas gets: an explicit kind as asked; automatic takes the
// environment's VEXMIRA_CANVAS value ("widget" or "window") when set, else
// the native window where the GL renderer is a software rasteriser and the
// widget elsewhere. An unknown value is reported on stderr and the automatic
// choice kept. Never returns automatic.
CanvasKind utils_resolveCanvasKind(CanvasKind requested, const char* environmentValue, bool softwareRasteriser);
