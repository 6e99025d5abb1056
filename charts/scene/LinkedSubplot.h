#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "settings/BackendSettings.h"
#include "axes/AxesObject.h"
#include "overlays/Drawing.h"
#include "axes/AxisTickLabels.h"
#include "scene/LastValueTag.h"
#include "overlays/Legend.h"
#include "overlays/LegendItems.h"
#include "scene/BandAxesInputs.h"
#include "scene/BandCameraInputs.h"
#include "scene/BandYScale.h"
#include "scene/Camera.h"
#include "scene/JointPlotData.h"
#include "plots/PlotFactory.h"
#include "core/XDataTypes.h"

class Configs;
class DrawLine;
class ProgramRegistry;
class QOpenGLFunctions_3_3_Core;
class RenderManager;
class SharedXData;
class WindowViewportObject;

// One horizontal band of a canvas. All bands of a canvas share the x axis;
// each has its own y axis, view and plots.
class LinkedSubplot {
public:
    LinkedSubplot(RenderManager& renderManager, const Configs& configs, BackendCameraSettings cameraSettings,
                  BackendAxisSettings xAxisSettings, BackendAxisSettings yAxisSettings, SharedXData& sharedXData,
                  QOpenGLFunctions_3_3_Core& gl, WindowViewportObject& viewport, double yStartProportion,
                  double yHeightProportion);

    ~LinkedSubplot();

    LinkedSubplot(const LinkedSubplot&) = delete;
    LinkedSubplot& operator=(const LinkedSubplot&) = delete;

    // Once per frame, before the canvas measures its y-axis strip: the y
    // scale takes this view's references and the view follows the data when
    // it is pinned to it. Everything drawn and read afterwards in the frame
    // maps through yScale().
    void fitYScale();
    void draw();
    // The y axis's mapping as the view stands, reading the first plot's values.
    YAxisScale yScale() const;
    // The band's first plot sets up its view, then its x and y ticks.
    void setupFirstPlot(int numDatapoints);

    // Adds the plot that make builds, of any kind, with the band's GL
    // functions and programs (the context current). Dates, when given, become
    // the canvas's x labels first, so the plot is built with them; markers
    // give none and leave the x axis as it is. A plot views the arrays it is
    // built on: they must outlive it.
    BasePlot& addPlot(const std::optional<XDates>& dates, const PlotFactory& make);

    // Replaces the band's legend, drawn over its plots.
    void setLegend(const LegendEntries& entries, BackendLegendSettings settings);
    // After an indicator's plots were added: the legend lists them after the
    // caller's entries, in a legend of the default look if the band had none.
    void refreshLegend();

    // The x label of the data point under a proportion of the plotting width.
    std::string xLabelUnderMouse(double xProportion) const;

    // y bounds of the data-limits mode: all data with the y scale's fit rule
    // and a margin of kYMarginFraction.
    void updateYAxisLimits();

    // Lines the user draws: the start creates one at (x, y) in view units, and
    // until the end its far point follows the mouse moves over this band. The
    // line is kept in data indices and prices (the canvas's drawings), so it
    // stays on its candles when points are appended.
    void startLineDraw(double x, double y, BackendDrawLineSettings settings);
    void mouseMoveLineDrawA(double x, double y);
    void endLineDraw();
    bool isDrawingLine() const { return lineBeingDrawn.has_value(); }

    // This band's place among the canvas's bands, counted from the top.
    int bandIndex() const;
    // A data index and a price from view units of this band.
    DrawingAnchor anchorAt(double x, double y) const;
    // Fixes the y range to the caller's limits (values, or percents on a
    // percent axis); an absent limit leaves that side open. The caller passes
    // min below max when both are given, and only limits the scale takes.
    void setYLimits(std::optional<float> min, std::optional<float> max);
    // What the scale would refuse of this band's limits; empty when it takes
    // them (or the band has none).
    std::string yLimitsRefusal(YScale scale) const;
    // Switches the y axis to another scale: the caller's limits, the view and
    // the ticks follow in its units. The caller checked yLimitsRefusal.
    void setYScale(YScale scale);
    // Pinned: y follows the visible data every frame. Unpinned: y moves freely
    // within the data's range.
    void pinYAxis(bool pin);

    // Bottom edge and height as proportions of the plotting height; the bands'
    // heights add up to 1 and each starts where the ones below it end.
    double yStartProportion;
    double yHeightProportion;
    RenderManager& renderManager;
    const Configs& configs;
    BackendCameraSettings cameraSettings;
    BackendAxisSettings xAxisSettings;
    BackendAxisSettings yAxisSettings;
    SharedXData& sharedXData;
    QOpenGLFunctions_3_3_Core& gl;
    // The canvas's programs, shared with its other bands.
    ProgramRegistry& programs;
    WindowViewportObject& viewport;
    JointPlotData plotData;
    BandYScale bandYScale;
    BandCameraInputs cameraInputs;
    Camera camera;
    BandAxesInputs axesInputs;
    AxisTickLabels tickLabels;
    AxesObject axes;
    LastValueTag lastValueTag;
    std::unique_ptr<Legend> legend;

private:
    // The caller's y limits as given, kept to be read again in a new scale.
    std::optional<float> userYMin;
    std::optional<float> userYMax;
    void applyUserYLimits();
    // What the caller last gave setLegend; none yet.
    LegendEntries legendEntries;
    void drawDrawings(const glm::mat4& ndc, const BandView& view);
    // The legend's corner this frame (utils_legendCorner): away from the data
    // in view under its box when the settings let it.
    LegendCorner legendCorner(const ViewportRect& area) const;

    // The drawing that follows the mouse while the user draws it.
    std::optional<int> lineBeingDrawn;
    // Created with the first drawing to show, with the GL context current.
    std::unique_ptr<DrawLine> drawnLines;

    void installDates(const std::optional<XDates>& dates);
    // Takes the plot in; the first one sets up the band's view and ticks.
    void place(std::unique_ptr<BasePlot> plot);
};
