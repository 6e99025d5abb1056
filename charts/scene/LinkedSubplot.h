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

// What a band is told of its view, input speeds and axes; a new band starts
// with the last one's.
struct BandSettings {
    BackendCameraSettings camera;
    BackendAxisSettings xAxis;
    BackendAxisSettings yAxis;
};

// One horizontal band of a canvas. All bands of a canvas share the x axis;
// each has its own y axis, view and plots. It draws through its canvas's GL
// functions, programs, viewport and x labels.
class LinkedSubplot {
public:
    // The proportions as setStartProportion and setHeightProportion take them.
    LinkedSubplot(RenderManager& renderManager, const BandSettings& settings, double yStartProportion,
                  double yHeightProportion);

    ~LinkedSubplot();

    LinkedSubplot(const LinkedSubplot&) = delete;
    LinkedSubplot& operator=(const LinkedSubplot&) = delete;

    // Once per frame, before the canvas measures its y-axis strip: the y
    // scale takes this view's references and the view follows the data when
    // it is pinned to it. Everything drawn and read afterwards in the frame
    // maps through yScale().
    void fitYScale();
    // The band's y axis, plots, newest value's tag, drawings and legend.
    void draw();
    // The shared x axis's ticks and labels under the bands, and its line,
    // drawn last over the bands' gridlines; the canvas asks its first band
    // with plots.
    void drawXAxisTicks(const glm::mat4& xAxisTransform);
    void drawXAxisLine(const glm::mat4& xAxisTransform);
    // Device pixels the y-axis strip needs for this frame's tick labels and
    // the newest value's tag.
    int yLabelStripWidthNeeded();
    // The y axis's mapping as the view stands, reading the first plot's values.
    YAxisScale yScale() const;
    // The same mapping reading one plot's values, through its own reference
    // on a percent axis.
    YAxisScale plotYScale(std::size_t plot) const;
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

    // Lines the user draws: the start creates one at (x, y) in view units, and
    // until the end its far point follows the mouse moves over this band. The
    // line is kept in data indices and prices (the canvas's drawings), so it
    // stays on its candles when points are appended.
    void startLineDraw(double x, double y, BackendDrawLineSettings settings);
    void mouseMoveLineDrawA(double x, double y);
    void endLineDraw();
    bool isDrawingLine() const { return lineBeingDrawn.has_value(); }

    // The price at x of the newest of this band's drawings that passes
    // within tolerance of y (x, y and tolerance in view units); nothing when
    // none does.
    std::optional<double> drawingPriceNear(double x, double y, double tolerance) const;

    // This band's place among the canvas's bands, counted from the top.
    int bandIndex() const;
    // Bottom edge and height as proportions of the plotting height; the bands'
    // heights add up to 1 and each starts where the ones below it end.
    double startProportion() const { return yStartProportion; }
    double heightProportion() const { return yHeightProportion; }
    void setStartProportion(double proportion) { yStartProportion = proportion; }
    void setHeightProportion(double proportion) { yHeightProportion = proportion; }

    // A data index and a price from view units of this band.
    DrawingAnchor anchorAt(double x, double y) const;
    // Fixes the y range to the caller's limits (values, or percents on a
    // percent axis); an absent limit leaves that side open. The caller passes
    // min below max when both are given, and only limits the scale takes.
    void setYLimits(std::optional<float> min, std::optional<float> max);
    // What the scale would refuse of this band's limits; empty when it takes
    // them (or the band has none).
    std::string yLimitsRefusal(YScale scale) const;
    // What this band's present scale would refuse of these limits; empty
    // when it takes them.
    std::string yLimitsRefusal(std::optional<double> min, std::optional<double> max) const;
    // Switches the y axis to another scale: the caller's limits, the view and
    // the ticks follow in its units. The caller checked yLimitsRefusal.
    void setYScale(YScale scale);
    // Pinned: y follows the visible data every frame. Unpinned: y moves freely
    // within the data's range.
    void pinYAxis(bool pin);
    // Lays the y ticks out again for the view as it stands.
    void retickY();

    // The caller's x limits: the view shows left to right (data-spacing
    // units) and the x ticks are laid out for it.
    void setXRange(double left, double right);
    // Shows the data points left to right (fractional indices), as another
    // canvas linked to this one shows them; nothing without plots.
    void showDataIndices(double left, double right);
    // Shows y from bottom to top (axis units), as input moves it: the y ticks
    // follow in the next frame. A pinned axis fits the data again then; an
    // unpinned one, or one with the caller's limits, stays until input moves it.
    void showYRange(double bottom, double top);
    // The first and last data index in view; nothing without a data spacing.
    std::optional<std::pair<double, double>> viewInDataIndices() const;
    // The fractional data index under a proportion of the plotting width;
    // nothing without a data spacing.
    std::optional<double> dataIndexUnder(double xProportion) const;
    // Where a fractional data index lies across the plotting width, as a
    // proportion; outside [0, 1) off the view, NaN without one.
    double xProportionOfIndex(double index) const;
    // The series grew from oldCount to count points and its points from
    // firstChanged on changed (live data): bounds, view, ticks and the
    // data-limits bounds follow. Nothing without plots.
    void applyGrowth(int firstChanged, int oldCount, int count);

    // Input that moves the view. A drag pans (left button) or zooms about
    // the grabbed point (right button) by dx, dy device pixels; y too when
    // alsoY.
    void panByDrag(double dx, double dy, bool alsoY);
    void zoomByDrag(double dx, double dy, bool alsoY);
    // Where a drag started, as proportions of the plotting area.
    void grabView(double xProportion, double yProportion);
    // The keys held this frame step the view along x or along y.
    void stepX(const HeldMotion& motion);
    void stepY(const HeldMotion& motion);
    // The wheel zooms x about the mouse's x, or y about its y.
    void wheelZoom(double delta, std::optional<double> xProportion, std::optional<double> yProportion);
    // The first view again, or the zoom switch (zoom from the view's edge)
    // pressed or released; see Camera::fixZoomToEdge.
    void apply(ViewCommand command, bool rightButtonHeld);
    void leaveZoomSwitchedMode();
    // Candles and OHLC bars take their next look; gridlines come or go.
    void cycleCandlestickLook();
    void toggleGridlines();

    // What calls set: the whole x axis's look; the y axis's look, its scale
    // (followed as setYScale does), the newest value's tag and the fit's
    // margin; the input speeds and zoom rules of the camera settings.
    void setXAxisSettings(const BackendAxisSettings& settings);
    void setYAxisSettings(const BackendAxisSettings& settings, double fitMargin);
    void setCameraSettings(const CameraSettings& settings);

    // Read-outs, for the canvas's crosshair, popup and legend and for the
    // caller's checks.
    const BandSettings& settings() const { return bandSettings; }
    // A band without plots has no view yet: it draws nothing and ignores input.
    bool hasPlots() const { return plotData.hasPlots(); }
    const JointPlotData& plots() const { return plotData; }
    const Camera& view() const { return camera; }
    const AxesObject& ticks() const { return axes; }
    // Nothing before a legend was set or an indicator added.
    const Legend* shownLegend() const { return legend.get(); }

private:
    // The band's first plot sets up its view, then its x and y ticks.
    void setupFirstPlot(int numDatapoints);
    // y bounds of the data-limits mode: all data with the y scale's fit rule
    // and a margin of kYMarginFraction.
    void updateYAxisLimits();

    double yStartProportion;
    double yHeightProportion;
    RenderManager& renderManager;
    const Configs& configs;
    BandSettings bandSettings;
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
