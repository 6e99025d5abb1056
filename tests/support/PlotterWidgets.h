#pragma once

#include <QApplication>
#include <QWidget>

#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

// The plotter's top-level window; tests hold one plotter at a time unless
// they say otherwise.
inline QWidget* plotterWindow() {
    QWidget* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == "My Plotter") {
            found = widget;
        }
    }
    return found;
}

inline QList<PlotWrapperWidget*> subplotWindows() {
    return plotterWindow()->findChildren<PlotWrapperWidget*>(Qt::FindDirectChildrenOnly);
}

// The subplot window a fresh plotter starts with.
inline PlotWrapperWidget& firstSubplot() { return *subplotWindows().front(); }

// Its render manager, with the canvas's GL context current.
inline RenderManager& firstRenderManager() {
    firstSubplot().canvas->makeCurrent();
    return *firstSubplot().canvas->renderManager();
}

// What a subplot window's canvas changed while running: strip, x limits, links.
inline CanvasState& canvasState(const PlotWrapperWidget& window) { return window.canvas->renderManager()->canvasState(); }
