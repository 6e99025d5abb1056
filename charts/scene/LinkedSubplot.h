#pragma once

#include "api/BackendSettings.h"
#include "axes/AxesObject.h"
#include "axes/AxisTickLabels.h"
#include "scene/Camera.h"
#include "scene/JointPlotData.h"

class Configs;
class QOpenGLFunctions_3_3_Core;
class RenderManager;
class SharedXData;
class WindowViewportObject;

// One horizontal band of a canvas. All bands of a canvas share the x axis;
// each has its own y axis, view and plots.
class LinkedSubplot {
public:
    LinkedSubplot(RenderManager& renderManager, Configs& configs, BackendCameraSettings cameraSettings,
                  BackendAxisSettings xAxisSettings, BackendAxisSettings yAxisSettings, SharedXData& sharedXData,
                  QOpenGLFunctions_3_3_Core& gl, WindowViewportObject& viewport, double yStartProportion,
                  double yHeightProportion);

    LinkedSubplot(const LinkedSubplot&) = delete;
    LinkedSubplot& operator=(const LinkedSubplot&) = delete;

    void draw();
    // The band's first plot sets up its view, then its x and y ticks.
    void setupFirstPlot(int numDatapoints);

    // Bottom edge and height as proportions of the plotting height; the bands'
    // heights add up to 1 and each starts where the ones below it end.
    double yStartProportion;
    double yHeightProportion;
    RenderManager& renderManager;
    Configs& configs;
    BackendCameraSettings cameraSettings;
    BackendAxisSettings xAxisSettings;
    BackendAxisSettings yAxisSettings;
    SharedXData& sharedXData;
    QOpenGLFunctions_3_3_Core& gl;
    WindowViewportObject& viewport;
    JointPlotData plotData;
    Camera camera;
    AxisTickLabels tickLabels;
    AxesObject axes;
};
