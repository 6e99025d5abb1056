#pragma once

#include <string>

#include "settings/PlotterSettings.h"
#include "overlays/Drawing.h"

class SharedXData;

// The band a drawing call names among bandCount bands: 0 the top band,
// negative indices counted from the bottom. Throws std::invalid_argument for
// one beyond the bands.
int utils_drawingBandIndex(int linkedSubplotIdx, int bandCount);

// Where a caller's point lies in data indices and prices. `what` names the
// argument in the std::invalid_argument thrown for a non-finite price or an x
// of the wrong kind or not on the axis.
DrawingAnchor utils_drawingAnchor(const DrawingPoint& point, const SharedXData& xData, const std::string& what);

// A note's text: not empty, and short enough to stay a note.
void checkNoteText(const std::string& text);
