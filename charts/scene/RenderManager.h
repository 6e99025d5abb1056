#pragma once

#include <memory>
#include <vector>

#include "scene/LinkedSubplot.h"
#include "scene/SharedXData.h"
#include "scene/WindowViewportObject.h"
#include "shaders/ProgramRegistry.h"

class CentralOpenGlWidget;
class Configs;
class QOpenGLFunctions_3_3_Core;

// Owns and draws everything one canvas shows: its bands, stacked top to
// bottom, over one shared x axis.
class RenderManager {
public:
    // Needs the canvas's GL context current.
    RenderManager(CentralOpenGlWidget& widget, Configs& configs, QOpenGLFunctions_3_3_Core& gl);

    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    // Appends a band of the given height at the bottom; the top band pays for it.
    void addLinkedSubplot(double heightProportion);
    // One height per band, index 0 the top band.
    void resizeLinkedSubplots(const std::vector<double>& heights);
    void setBackgroundColor(Configs& configs);
    void paint();
    // Canvas size in device pixels.
    void updateWindowSize(int width, int height);

    Configs& configs;
    QOpenGLFunctions_3_3_Core& gl;
    WindowViewportObject viewport;
    // Declared before the bands, which refer to them, so they outlive them.
    ProgramRegistry programs;
    SharedXData sharedXData;
    std::vector<std::unique_ptr<LinkedSubplot>> linkedSubplots;

private:
    // Each band starts where the bands below it end.
    void restack();
    // Widens the y-axis strip when this frame's y labels would not fit it, so
    // no label is ever cut; before anything is drawn, so the whole frame
    // uses one layout.
    void growYAxisStripToFitLabels();
};
