#include "widgets/CanvasChoice.h"

#include <cstring>
#include <iostream>

CanvasKind utils_resolveCanvasKind(CanvasKind requested, const char* environmentValue, bool softwareRasteriser) {
    if (requested != CanvasKind::automatic) {
        return requested;
    }
    // Software GL composes a widget's frame into the window on the processor,
    // at full window size, every frame: a native window skips that copy.
    const CanvasKind measuredFaster = softwareRasteriser ? CanvasKind::nativeWindow : CanvasKind::widget;
    if (environmentValue == nullptr || *environmentValue == '\0') {
        return measuredFaster;
    }
    if (std::strcmp(environmentValue, "widget") == 0) {
        return CanvasKind::widget;
    }
    if (std::strcmp(environmentValue, "window") == 0) {
        return CanvasKind::nativeWindow;
    }
    std::cerr << "VEXMIRA_CANVAS must be \"widget\" or \"window\", not \"" << environmentValue << "\"; the canvas is "
              << (measuredFaster == CanvasKind::widget ? "a widget." : "a native window.") << std::endl;
    return measuredFaster;
}
