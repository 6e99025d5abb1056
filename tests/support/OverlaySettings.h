#pragma once

#include "widgets/CentralOpenGlWidget.h"

// Changes a canvas's read-out settings in backend form, past the checks of
// the public calls: for values those calls would refuse.
template <typename Change>
void changeCrosshair(CentralOpenGlWidget& canvas, Change change) {
    BackendCrosshairSettings settings = canvas.overlay().crosshairSettings();
    change(settings);
    canvas.overlay().setCrosshairSettings(settings);
}

template <typename Change>
void changeHoverValue(CentralOpenGlWidget& canvas, Change change) {
    BackendHoverValueSettings settings = canvas.overlay().hoverValueSettings();
    change(settings);
    canvas.overlay().setHoverValueSettings(settings);
}
