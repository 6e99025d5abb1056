#include "widgets/CanvasChoice.h"

#include <cstring>
#include <iostream>

CanvasKind utils_resolveCanvasKind(CanvasKind requested, const char* environmentValue) {
    if (requested != CanvasKind::automatic) {
        return requested;
    }
    if (environmentValue == nullptr || std::strcmp(environmentValue, "widget") == 0 || *environmentValue == '\0') {
        return CanvasKind::widget;
    }
    if (std::strcmp(environmentValue, "window") == 0) {
        return CanvasKind::nativeWindow;
    }
    std::cerr << "VEXMIRA_CANVAS must be \"widget\" or \"window\", not \"" << environmentValue
              << "\"; the canvas is a widget." << std::endl;
    return CanvasKind::widget;
}
