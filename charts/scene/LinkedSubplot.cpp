/*
 * Ties together one band of a canvas: its plots, y scale, camera, axes, last-value tag, drawings
 * and legend. Input moves the camera, new data goes to the plots, and the axes read both when they
 * draw. The camera settings' yAxisMode decides the y limits: 0 leaves them pinned, 1 fits them to
 * all data, 2 holds the caller's. After a change of plots or scale the references are taken first,
 * then the view is fitted, then the limits and ticks follow, as each step builds on the one
 * before. A band has no view to draw until its first plot is placed.
 */
#include "scene/LinkedSubplot.h"

#include <algorithm>
#include <limits>

#include "settings/Configs.h"
#include "overlays/DrawLine.h"
#include "overlays/DrawingGeometry.h"
#include "scene/RenderManager.h"
#include "core/SharedXData.h"
#include "scene/WindowViewportObject.h"

namespace {

// The first refusal of rule for either limit; empty when it takes both.
template <typename Limit>
std::string limitsRefusal(const YScaleRule& rule, const std::optional<Limit>& min, const std::optional<Limit>& max) {
    // Pointers, so that the optionals are not copied into the list. An unset limit is skipped, and
    // the refusal of min is reported before that of max.
    for (const std::optional<Limit>* limit : {&min, &max}) {
        if (*limit) {
            if (std::string refusal = rule.limitRefusal(**limit); !refusal.empty()) {
                return refusal;
            }
        }
    }
    return {};
}

}  // namespace

// The parts refer to one another, so their order matters. The axes' inputs are given lastValueTag
// before it is built and may only keep the reference. The proportions are passed with this->
// because the parameters of the same name hide the members: a kept reference to a parameter would
// dangle once the constructor returns.
LinkedSubplot::LinkedSubplot(RenderManager& renderManager, const BandSettings& settings, double yStartProportion,
                             double yHeightProportion)
    : yStartProportion(yStartProportion),
      yHeightProportion(yHeightProportion),
      renderManager(renderManager),
      configs(renderManager.configs()),
      bandSettings(settings),
      sharedXData(renderManager.sharedXData()),
      gl(renderManager.gl()),
      programs(renderManager.programs()),
      viewport(renderManager.viewport()),
      plotData(),
      bandYScale(plotData, bandSettings.yAxis),
      cameraInputs(plotData, bandYScale, viewport, this->yHeightProportion),
      camera(configs, renderManager.canvasState(), bandSettings.camera, cameraInputs),
      axesInputs(camera, plotData, bandYScale, lastValueTag, viewport, this->yStartProportion,
                 this->yHeightProportion),
      tickLabels(configs, axesInputs, bandSettings.xAxis, bandSettings.yAxis, programs, gl),
      axes(configs, sharedXData, axesInputs, bandSettings.xAxis, bandSettings.yAxis, tickLabels, programs, gl),
      lastValueTag(*this, tickLabels, viewport, configs, programs, gl) {
    // A short band has no room for the full tick count.
    if (yHeightProportion <= 0.5) {
        // A height of 0.6 keeps the configured counts, 0.4 gets 4 to 8 ticks and 0.25 gets 4 to 6.
        bandSettings.yAxis.minNumTicks = 4;
        bandSettings.yAxis.maxNumTicks = yHeightProportion <= 0.25 ? 6 : 8;
    }
}

// The ticks are chosen for the camera's view, so the view has to be set up before them.
void LinkedSubplot::setupFirstPlot(int numDatapoints) {
    camera.setupView();
    axes.initXTicks(numDatapoints);
    axes.initYTicks();
}

LinkedSubplot::~LinkedSubplot() = default;

std::string LinkedSubplot::xLabelUnderMouse(double xProportion) const {
    return sharedXData.getSingleFormattedLabel(camera.tickIndexUnderMouse(xProportion));
}

void LinkedSubplot::fitYScale() {
    if (!plotData.hasPlots()) {
        return;
    }
    // The references are the values at the left edge of the view, and a relative scale measures
    // from them. They are renewed first so that the camera fits y in the units that will be drawn.
    bandYScale.takeReferences(camera.left, camera.right);
    camera.followData();
}

YAxisScale LinkedSubplot::yScale() const { return bandYScale.scale(camera.bottom, camera.top); }

// Keeps the band's bottom and top in scale units and changes only the plot whose reference
// applies, so on a relative scale one height can stand for a different value in each plot.
YAxisScale LinkedSubplot::plotYScale(std::size_t plot) const {
    const YAxisScale bandScale = yScale();
    return bandYScale.scale(bandScale.bottom(), bandScale.top(), plot);
}

void LinkedSubplot::draw() {
    // A band without plots has no view yet: nothing to draw in it.
    if (!plotData.hasPlots()) {
        return;
    }
    // The matrix and the view are taken once, so the plots and the drawings of a frame share them.
    const glm::mat4 ndc = camera.getNDCMatrix();
    const BandView view = axesInputs.view();
    const glm::mat4 yAxisTransform = viewport.setForLinkedSubplotYAxis(yStartProportion, yHeightProportion);
    axes.drawYAxesAndTicks(yAxisTransform);
    // Over the gridlines, which end on it.
    axes.drawAxes(yAxisTransform, AxisLine::Y);
    viewport.setForLinkedSubplotPlot(yStartProportion, yHeightProportion);
    plotData.draw(ndc, view, bandYScale.references());
    // Over the plots and the tick labels, under the lines and the legend the
    // user placed.
    lastValueTag.draw();
    drawDrawings(ndc, view);
    if (legend) {
        // Glyphs and layout are made for one pixel ratio: a denser screen or
        // image needs them made again.
        if (legend->getPixelRatio() != viewport.pixelRatio()) {
            // The new legend is complete before the assignment releases the old one, so items and
            // settings can still be read from the old.
            legend = std::make_unique<Legend>(legend->getItems(), gl, programs, legend->getSettings(),
                                              viewport.pixelRatio());
        }
        const ViewportRect area = axesInputs.plotRect();
        legend->draw(area, legendCorner(area));
    }
}

// Needs a legend. The callback tells whether data may lie behind a candidate box: the box's pixels
// become a span of the view, and the data's extremes over its x range are tested for overlap. A
// box from 90 to 100 is hit by data from 20 to 95 but not by data from 20 to 80. Only the extremes
// count, so a box lying in a gap between two plots is taken as hit.
LegendCorner LinkedSubplot::legendCorner(const ViewportRect& area) const {
    const auto width = static_cast<float>(area.width);
    const auto height = static_cast<float>(area.height);
    return utils_legendCorner(legend->getLayout(), width, height, [&](const LegendRect& box) {
        const ViewSpan span =
            utils_viewSpanOf(box, width, height, camera.left, camera.right, camera.bottom, camera.top);
        const auto [max, min] = bandYScale.extremesBetween(span.left, span.right);
        return max >= span.bottom && min <= span.top;
    });
}

// Drawings name their band by this position, not by pointer. The result is -1 while the band is
// not in the list.
int LinkedSubplot::bandIndex() const {
    const auto& bands = renderManager.bands();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Stored as data index and value rather than view coordinates, so a drawing keeps its point when
// the spacing shrinks with new points, and its value when the y scale changes.
DrawingAnchor LinkedSubplot::anchorAt(double x, double y) const {
    return {utils_indexOfX(x, plotData.getDelta()), yScale().valueOf(y)};
}

// The tolerance is in units of the y scale, while the result is a value. The bounds are exclusive:
// at y = 50 with a tolerance of 2, a line at 51.9 is found and one at 52 is not.
std::optional<double> LinkedSubplot::drawingPriceNear(double x, double y, double tolerance) const {
    const auto& drawings = renderManager.drawings().entries();
    const int index = bandIndex();
    const YAxisScale scale = yScale();
    const double dataIndex = utils_indexOfX(x, plotData.getDelta());
    // Backwards, so that of two lines within reach the later one, which is drawn on top, is found.
    for (auto entry = drawings.rbegin(); entry != drawings.rend(); ++entry) {
        if (entry->drawing.band != index) {
            continue;
        }
        const std::optional<double> price = utils_drawingPriceAt(entry->drawing, dataIndex);
        // The 0.0 is not used for a match, as the test below asks for a price first.
        const double units = price ? scale.unitsOf(*price) : 0.0;
        if (price && units - tolerance < y && y < units + tolerance) {
            return price;
        }
    }
    return std::nullopt;
}

// Both ends start on the same anchor, so the line has no length until the mouse moves. The id is
// kept rather than a pointer, because the drawing can vanish from the set while the mouse is still
// down.
void LinkedSubplot::startLineDraw(double x, double y, BackendDrawLineSettings settings) {
    Drawing line;
    line.kind = DrawingKind::TrendLine;
    line.band = bandIndex();
    line.from = anchorAt(x, y);
    line.to = line.from;
    line.color = settings.color;
    line.width = settings.lineWidth;
    lineBeingDrawn = renderManager.drawings().add(std::move(line));
}

void LinkedSubplot::mouseMoveLineDrawA(double x, double y) {
    // A band that is not drawing ignores moves: the line stays where it was
    // while the mouse crosses other bands.
    if (!lineBeingDrawn) {
        return;
    }
    DrawingSet& drawings = renderManager.drawings();
    const Drawing* line = drawings.find(*lineBeingDrawn);
    // Undone or removed while it followed the mouse.
    if (line == nullptr) {
        lineBeingDrawn.reset();
        return;
    }
    // The set hands out its drawings as const, so a copy is changed and given back under the same
    // id.
    Drawing moved = *line;
    moved.to = anchorAt(x, y);
    drawings.adjust(*lineBeingDrawn, std::move(moved));
}

// Ends only the following of the mouse; the drawing stays in the set.
void LinkedSubplot::endLineDraw() { lineBeingDrawn.reset(); }

void LinkedSubplot::drawDrawings(const glm::mat4& ndc, const BandView& view) {
    const DrawingSet& drawings = renderManager.drawings();
    const int index = bandIndex();
    const double ratio = viewport.pixelRatio();
    for (const DrawingSet::Entry& entry : drawings.entries()) {
        const Drawing& drawing = entry.drawing;
        if (drawing.band != index) {
            continue;
        }
        const std::vector<DrawnSegment> segments = utils_drawingSegments(drawing, view, ratio);
        if (segments.empty()) {
            continue;
        }
        // Made on first need, so a band without visible drawings never creates one.
        if (!drawnLines) {
            drawnLines = std::make_unique<DrawLine>(gl, programs);
        }
        // Drawn before the line itself, so that the line stays on top of its halo.
        if (drawings.selected() == entry.id) {
            // A translucent halo marks the selected line.
            Drawing solid = drawing;
            // Dashes would break the halo up too.
            solid.dashed = false;
            const glm::vec4 halo(glm::vec3(drawing.color), 0.3f * drawing.color.a);
            drawnLines->draw(utils_drawingSegments(solid, view, ratio), halo, drawing.width * 4.0, ndc, view);
        }
        drawnLines->draw(segments, drawing.color, drawing.width, ndc, view);
    }
}

BasePlot& LinkedSubplot::addPlot(const std::optional<XDates>& dates, const PlotFactory& make) {
    installDates(dates);
    std::unique_ptr<BasePlot> plot = make({gl, programs, sharedXData});
    // Taken before the move empties the pointer. The plot itself does not move in memory, so the
    // reference stays good once the band owns it.
    BasePlot& added = *plot;
    place(std::move(plot));
    return added;
}

void LinkedSubplot::setLegend(const LegendEntries& entries, BackendLegendSettings settings) {
    legend = std::make_unique<Legend>(utils_legendItems(entries, plotData.plots), gl, programs, settings,
                                      viewport.pixelRatio());
    // Kept so that refreshLegend can match the entries against the plots again. Stored last, so an
    // exception while building leaves the old legend and the old entries together.
    legendEntries = entries;
}

// Keeps the look of the present legend. Without one, a legend with default settings is made.
void LinkedSubplot::refreshLegend() {
    const BackendLegendSettings settings =
        legend ? legend->getSettings() : configs.convertBackendLegendSettings(LegendSettings{});
    legend = std::make_unique<Legend>(utils_legendItems(legendEntries, plotData.plots), gl, programs, settings,
                                      viewport.pixelRatio());
}

void LinkedSubplot::installDates(const std::optional<XDates>& dates) {
    // Labels exist before the plot that uses them is built.
    if (dates) {
        sharedXData.handleNewXDataVector(*dates);
    }
}

void LinkedSubplot::place(std::unique_ptr<BasePlot> plot) {
    plotData.addPlot(std::move(plot));
    // Only the first plot sets up the view and the ticks; later ones join the view that is there.
    if (plotData.plots.size() == 1) {
        setupFirstPlot(plotData.getNumDatapoints());
    }
    // The new plot needs a reference of its own before the view is fitted to include it.
    bandYScale.takeReferences(camera.left, camera.right);
    camera.setYLimitsFromView();
    if (bandSettings.camera.yAxisMode == 1) {
        updateYAxisLimits();
    }
    if (bandSettings.camera.yAxisMode == 2) {
        // The fit above ignored the caller's limits; they still hold.
        camera.showUserYLimits();
        // The ticks set up so far belong to the fitted view, which the caller's limits have just
        // replaced.
        axes.initYTicks();
    }
}

// The extremes arrive maximum first, while the fit takes the minimum first. The limits are stored
// in scale units, so they must be worked out again after a change of scale.
void LinkedSubplot::updateYAxisLimits() {
    const auto [max, min] = bandYScale.dataExtremes();
    const YAxisScale bounds = YAxisScale::fitted(bandYScale.rule(), min, max, kYMarginFraction, 1.0);
    bandSettings.camera.yMin = bounds.bottom();
    bandSettings.camera.yMax = bounds.top();
}

// The limits are not checked here; yLimitsRefusal tells beforehand whether the scale takes them.
// They are kept as the caller gave them, so that another scale can convert them afresh.
void LinkedSubplot::setYLimits(std::optional<float> min, std::optional<float> max) {
    bandSettings.camera.yAxisMode = 2;
    userYMin = min;
    userYMax = max;
    applyUserYLimits();
    camera.showUserYLimits();
}

void LinkedSubplot::applyUserYLimits() {
    const YScaleRule& rule = bandYScale.rule();
    // An unset limit becomes the furthest double on its side and so does not restrict. It is
    // lowest() because min() is the smallest positive value.
    bandSettings.camera.yMin = userYMin ? rule.limitToUnits(*userYMin) : std::numeric_limits<double>::lowest();
    bandSettings.camera.yMax = userYMax ? rule.limitToUnits(*userYMax) : std::numeric_limits<double>::max();
}

// Asks about a scale the band does not have yet. The caller's original numbers are tested, and
// only in mode 2, as the other modes do not use them.
std::string LinkedSubplot::yLimitsRefusal(YScale scale) const {
    if (bandSettings.camera.yAxisMode != 2) {
        return {};
    }
    return limitsRefusal(utils_yScaleRule(scale), userYMin, userYMax);
}

void LinkedSubplot::setYScale(YScale scale) {
    if (bandSettings.yAxis.scale == scale) {
        return;
    }
    bandSettings.yAxis.scale = scale;
    // Without plots there is nothing to fit; the stored scale takes effect when the first plot is
    // placed.
    if (!plotData.hasPlots()) {
        return;
    }
    bandYScale.takeReferences(camera.left, camera.right);
    camera.setYLimitsFromView();
    if (bandSettings.camera.yAxisMode == 1) {
        updateYAxisLimits();
    } else if (bandSettings.camera.yAxisMode == 2) {
        // Converted again from the caller's numbers, since the stored limits are still in the
        // units of the previous scale.
        applyUserYLimits();
        camera.showUserYLimits();
    }
    axes.initYTicks();
}

void LinkedSubplot::pinYAxis(bool pin) {
    // Unpinning goes to the fit of all data, also when the caller's own limits were in force
    // before the pin.
    bandSettings.camera.yAxisMode = pin ? 0 : 1;
    // Otherwise the bounds would stay unset (or the caller's old limits)
    // until the next plot arrives.
    if (!pin && plotData.hasPlots()) {
        updateYAxisLimits();
    }
}

std::string LinkedSubplot::yLimitsRefusal(std::optional<double> min, std::optional<double> max) const {
    return limitsRefusal(bandYScale.rule(), min, max);
}

void LinkedSubplot::retickY() { axes.initYTicks(); }

void LinkedSubplot::drawXAxisTicks(const glm::mat4& xAxisTransform) { axes.drawXAxesAndTicks(xAxisTransform); }

void LinkedSubplot::drawXAxisLine(const glm::mat4& xAxisTransform) { axes.drawAxes(xAxisTransform, AxisLine::X); }

int LinkedSubplot::yLabelStripWidthNeeded() {
    // The tag's box is as wide as the strip, so its text has to fit there as well as the tick
    // labels.
    return std::max(axes.yLabelStripWidthNeeded(), axes.yLabelStripWidthFor(lastValueTag.text()));
}

// Takes x coordinates, not data indices. The ticks come last because they are chosen for the new
// range.
void LinkedSubplot::setXRange(double left, double right) {
    camera.left = left;
    camera.right = right;
    axes.initXTicks(plotData.getNumDatapoints());
}

void LinkedSubplot::showYRange(double bottom, double top) {
    camera.bottom = bottom;
    camera.top = top;
}

// Indices are multiplied by the spacing: 10 to 20 at a spacing of 0.01 shows x from 0.1 to 0.2.
void LinkedSubplot::showDataIndices(double left, double right) {
    if (!plotData.hasPlots()) {
        return;
    }
    const double delta = plotData.getDelta();
    camera.left = left * delta;
    camera.right = right * delta;
}

std::optional<std::pair<double, double>> LinkedSubplot::viewInDataIndices() const {
    const double delta = plotData.getDelta();
    // The spacing is 0 without plots. The negated test also turns away NaN, so the division below
    // has a positive divisor.
    if (!(delta > 0.0)) {
        return std::nullopt;
    }
    return std::pair{camera.left / delta, camera.right / delta};
}

std::optional<double> LinkedSubplot::dataIndexUnder(double xProportion) const {
    const double delta = plotData.getDelta();
    if (!(delta > 0.0)) {
        return std::nullopt;
    }
    return camera.getXValueUnderMouse(xProportion) / delta;
}

// The inverse of dataIndexUnder: at a spacing of 0.01, index 15 lies at 0.5 in a view from 0.1 to
// 0.2. An index outside the view gives a result below 0 or above 1.
double LinkedSubplot::xProportionOfIndex(double index) const {
    return (index * plotData.getDelta() - camera.left) / camera.getViewWidth();
}

void LinkedSubplot::applyGrowth(int firstChanged, int oldCount, int count) {
    if (!plotData.hasPlots()) {
        return;
    }
    // First, because the ticks and limits below are worked out from the updated points.
    plotData.pointsChanged(firstChanged);
    // Points that were only replaced leave the count alone, and then the x view and its ticks stay
    // as they are.
    if (count != oldCount) {
        camera.followGrowth(oldCount, count);
        axes.initXTicks(count);
    }
    // Pinned limits and the caller's own do not follow new data.
    if (bandSettings.camera.yAxisMode == 1) {
        updateYAxisLimits();
    }
}

void LinkedSubplot::panByDrag(double dx, double dy, bool alsoY) { camera.leftMouseMove(dx, dy, alsoY); }

void LinkedSubplot::zoomByDrag(double dx, double dy, bool alsoY) { camera.rightMouseMove(dx, dy, alsoY); }

void LinkedSubplot::grabView(double xProportion, double yProportion) {
    camera.storeViewClickPosition(xProportion, yProportion);
}

void LinkedSubplot::stepX(const HeldMotion& motion) { camera.stepX(motion); }

void LinkedSubplot::stepY(const HeldMotion& motion) { camera.stepY(motion); }

void LinkedSubplot::wheelZoom(double delta, std::optional<double> xProportion, std::optional<double> yProportion) {
    camera.wheelScrollZoom(delta, xProportion, yProportion);
}

void LinkedSubplot::apply(ViewCommand command, bool rightButtonHeld) { camera.apply(command, rightButtonHeld); }

void LinkedSubplot::leaveZoomSwitchedMode() { camera.ensureZoomSwitchedModeOff(); }

void LinkedSubplot::cycleCandlestickLook() { plotData.cycleCandlestickPlotType(); }

void LinkedSubplot::toggleGridlines() { axes.toggleGridlines(); }

void LinkedSubplot::setXAxisSettings(const BackendAxisSettings& settings) { bandSettings.xAxis = settings; }

void LinkedSubplot::setYAxisSettings(const BackendAxisSettings& settings, double fitMargin) {
    // The band follows a change of scale from the one it has.
    const YScale scale = bandSettings.yAxis.scale;
    bandSettings.yAxis = settings;
    // The previous scale is put back so that setYScale sees a difference. With the new one already
    // in place it would return at once, and neither view, limits nor ticks would be converted.
    bandSettings.yAxis.scale = scale;
    setYScale(settings.scale);
    // The camera fits y, so the margin of the fit is the camera's.
    bandSettings.camera.yFitMargin = fitMargin;
}

void LinkedSubplot::setCameraSettings(const CameraSettings& settings) {
    // Handed over through a method rather than assigned, as the same settings also hold the mode,
    // the limits and the fit margin that the band writes itself.
    bandSettings.camera.takeCallerSettings(settings);
}
