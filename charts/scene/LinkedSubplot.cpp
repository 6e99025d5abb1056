#include "scene/LinkedSubplot.h"

#include "scene/WindowViewportObject.h"

LinkedSubplot::LinkedSubplot(RenderManager& renderManager, Configs& configs, BackendCameraSettings cameraSettings,
                             BackendAxisSettings xAxisSettings, BackendAxisSettings yAxisSettings,
                             SharedXData& sharedXData, QOpenGLFunctions_3_3_Core& gl, WindowViewportObject& viewport,
                             double yStartProportion, double yHeightProportion)
    : yStartProportion(yStartProportion),
      yHeightProportion(yHeightProportion),
      renderManager(renderManager),
      configs(configs),
      cameraSettings(cameraSettings),
      xAxisSettings(xAxisSettings),
      yAxisSettings(yAxisSettings),
      sharedXData(sharedXData),
      gl(gl),
      viewport(viewport),
      plotData(),
      camera(configs, *this, viewport, plotData),
      tickLabels(configs, *this, gl),
      axes(configs, sharedXData, *this, gl) {
    // A short band has no room for the full tick count.
    if (yHeightProportion <= 0.5) {
        this->yAxisSettings.minNumTicks = 4;
        this->yAxisSettings.maxNumTicks = yHeightProportion <= 0.25 ? 6 : 8;
    }
}

void LinkedSubplot::setupFirstPlot(int numDatapoints) {
    camera.setupView();
    axes.initXTicks(numDatapoints);
    axes.initYTicks();
}

void LinkedSubplot::draw() {
    // A band without plots has no view yet: nothing to draw in it.
    if (!plotData.hasPlots()) {
        return;
    }
    glm::mat4 ndc = camera.getNDCMatrix();
    const glm::mat4 yAxisTransform = viewport.setForLinkedSubplotYAxis(yStartProportion, yHeightProportion);
    axes.drawYAxesAndTicks(yAxisTransform);
    // Over the gridlines, which end on it.
    axes.drawAxes(yAxisTransform, AxisLine::Y);
    viewport.setForLinkedSubplotPlot(yStartProportion, yHeightProportion);
    plotData.draw(ndc, camera);
}
