#include "scene/LinkedSubplot.h"

#include "scene/WindowViewportObject.h"

LinkedSubplot::LinkedSubplot(RenderManager& renderManager, Configs& configs, BackendCameraSettings cameraSettings,
                             BackendAxisSettings xAxisSettings, BackendAxisSettings yAxisSettings,
                             QOpenGLFunctions_3_3_Core& gl, WindowViewportObject& viewport, double yStartProportion,
                             double yHeightProportion)
    : yStartProportion(yStartProportion),
      yHeightProportion(yHeightProportion),
      renderManager(renderManager),
      configs(configs),
      cameraSettings(cameraSettings),
      xAxisSettings(xAxisSettings),
      yAxisSettings(yAxisSettings),
      gl(gl),
      viewport(viewport) {
    // A short band has no room for the full tick count.
    if (yHeightProportion <= 0.5) {
        this->yAxisSettings.minNumTicks = 4;
        this->yAxisSettings.maxNumTicks = yHeightProportion <= 0.25 ? 6 : 8;
    }
}

void LinkedSubplot::draw() {
    viewport.setForLinkedSubplotYAxis(yStartProportion, yHeightProportion);
    viewport.setForLinkedSubplotPlot(yStartProportion, yHeightProportion);
}
