#include "scene/LinkedSubplot.h"

#include <limits>

#include "settings/Configs.h"
#include "overlays/DrawLine.h"
#include "scene/RenderManager.h"
#include "core/SharedXData.h"
#include "scene/WindowViewportObject.h"

LinkedSubplot::LinkedSubplot(RenderManager& renderManager, const Configs& configs, BackendCameraSettings cameraSettings,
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
      programs(renderManager.programs),
      viewport(viewport),
      plotData(),
      bandYScale(plotData, this->yAxisSettings),
      cameraInputs(plotData, bandYScale, viewport, this->yHeightProportion),
      camera(configs, renderManager.canvasState(), this->cameraSettings, cameraInputs),
      axesInputs(camera, plotData, bandYScale, lastValueTag, viewport, this->yStartProportion,
                 this->yHeightProportion),
      tickLabels(configs, axesInputs, this->xAxisSettings, this->yAxisSettings, programs, gl),
      axes(configs, sharedXData, axesInputs, this->xAxisSettings, this->yAxisSettings, tickLabels, programs, gl),
      lastValueTag(*this, gl) {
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

LinkedSubplot::~LinkedSubplot() = default;

std::string LinkedSubplot::xLabelUnderMouse(double xProportion) const {
    return sharedXData.getSingleFormattedLabel(camera.tickIndexUnderMouse(xProportion));
}

void LinkedSubplot::fitYScale() {
    if (!plotData.hasPlots()) {
        return;
    }
    bandYScale.takeReferences(camera.left, camera.right);
    camera.followData();
}

YAxisScale LinkedSubplot::yScale() const { return bandYScale.scale(camera.bottom, camera.top); }

void LinkedSubplot::draw() {
    // A band without plots has no view yet: nothing to draw in it.
    if (!plotData.hasPlots()) {
        return;
    }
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
            legend = std::make_unique<Legend>(legend->getItems(), gl, programs, legend->getSettings(),
                                              viewport.pixelRatio());
        }
        const ViewportRect area = axesInputs.plotRect();
        legend->draw(area, legendCorner(area));
    }
}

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

int LinkedSubplot::bandIndex() const {
    const auto& bands = renderManager.linkedSubplots;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

DrawingAnchor LinkedSubplot::anchorAt(double x, double y) const {
    return {utils_indexOfX(x, plotData.getDelta()), yScale().valueOf(y)};
}

void LinkedSubplot::startLineDraw(double x, double y, BackendDrawLineSettings settings) {
    Drawing line;
    line.kind = DrawingKind::TrendLine;
    line.band = bandIndex();
    line.from = anchorAt(x, y);
    line.to = line.from;
    line.color = settings.color;
    line.width = settings.lineWidth;
    lineBeingDrawn = renderManager.drawings.add(std::move(line));
}

void LinkedSubplot::mouseMoveLineDrawA(double x, double y) {
    // A band that is not drawing ignores moves: the line stays where it was
    // while the mouse crosses other bands.
    if (!lineBeingDrawn) {
        return;
    }
    DrawingSet& drawings = renderManager.drawings;
    const Drawing* line = drawings.find(*lineBeingDrawn);
    // Undone or removed while it followed the mouse.
    if (line == nullptr) {
        lineBeingDrawn.reset();
        return;
    }
    Drawing moved = *line;
    moved.to = anchorAt(x, y);
    drawings.adjust(*lineBeingDrawn, std::move(moved));
}

void LinkedSubplot::endLineDraw() { lineBeingDrawn.reset(); }

void LinkedSubplot::drawDrawings(const glm::mat4& ndc, const BandView& view) {
    const DrawingSet& drawings = renderManager.drawings;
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
        if (!drawnLines) {
            drawnLines = std::make_unique<DrawLine>(gl, programs);
        }
        if (drawings.selected() == entry.id) {
            // A translucent halo marks the selected line.
            Drawing solid = drawing;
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
    BasePlot& added = *plot;
    place(std::move(plot));
    return added;
}

void LinkedSubplot::setLegend(const LegendEntries& entries, BackendLegendSettings settings) {
    legend = std::make_unique<Legend>(utils_legendItems(entries, plotData.plots), gl, programs, settings,
                                      viewport.pixelRatio());
    legendEntries = entries;
}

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
    if (plotData.plots.size() == 1) {
        setupFirstPlot(plotData.getNumDatapoints());
    }
    bandYScale.takeReferences(camera.left, camera.right);
    camera.setYLimitsFromView();
    if (cameraSettings.yAxisMode == 1) {
        updateYAxisLimits();
    }
    if (cameraSettings.yAxisMode == 2) {
        // The fit above ignored the caller's limits; they still hold.
        camera.showUserYLimits();
        axes.initYTicks();
    }
}

void LinkedSubplot::updateYAxisLimits() {
    const auto [max, min] = bandYScale.dataExtremes();
    const YAxisScale bounds = YAxisScale::fitted(bandYScale.rule(), min, max, kYMarginFraction, 1.0);
    cameraSettings.yMin = bounds.bottom();
    cameraSettings.yMax = bounds.top();
}

void LinkedSubplot::setYLimits(std::optional<float> min, std::optional<float> max) {
    cameraSettings.yAxisMode = 2;
    userYMin = min;
    userYMax = max;
    applyUserYLimits();
    camera.showUserYLimits();
}

void LinkedSubplot::applyUserYLimits() {
    const YScaleRule& rule = bandYScale.rule();
    cameraSettings.yMin = userYMin ? rule.limitToUnits(*userYMin) : std::numeric_limits<double>::lowest();
    cameraSettings.yMax = userYMax ? rule.limitToUnits(*userYMax) : std::numeric_limits<double>::max();
}

std::string LinkedSubplot::yLimitsRefusal(YScale scale) const {
    if (cameraSettings.yAxisMode != 2) {
        return {};
    }
    const YScaleRule& rule = utils_yScaleRule(scale);
    for (const std::optional<float>& limit : {userYMin, userYMax}) {
        if (limit) {
            if (std::string refusal = rule.limitRefusal(*limit); !refusal.empty()) {
                return refusal;
            }
        }
    }
    return {};
}

void LinkedSubplot::setYScale(YScale scale) {
    if (yAxisSettings.scale == scale) {
        return;
    }
    yAxisSettings.scale = scale;
    if (!plotData.hasPlots()) {
        return;
    }
    bandYScale.takeReferences(camera.left, camera.right);
    camera.setYLimitsFromView();
    if (cameraSettings.yAxisMode == 1) {
        updateYAxisLimits();
    } else if (cameraSettings.yAxisMode == 2) {
        applyUserYLimits();
        camera.showUserYLimits();
    }
    axes.initYTicks();
}

void LinkedSubplot::pinYAxis(bool pin) {
    cameraSettings.yAxisMode = pin ? 0 : 1;
    // Otherwise the bounds would stay unset (or the caller's old limits)
    // until the next plot arrives.
    if (!pin && plotData.hasPlots()) {
        updateYAxisLimits();
    }
}
