#include "scene/LinkedSubplot.h"

#include <limits>

#include "api/Configs.h"
#include "overlays/DrawLine.h"
#include "scene/RenderManager.h"
#include "core/SharedXData.h"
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
      programs(renderManager.programs),
      viewport(viewport),
      plotData(),
      cameraInputs(plotData, viewport, this->yHeightProportion),
      camera(configs, this->cameraSettings, cameraInputs),
      axesInputs(camera, plotData, viewport, this->yStartProportion, this->yHeightProportion),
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
    plotData.draw(ndc, view);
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
        legend->draw(axesInputs.plotRect());
    }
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
    return {utils_indexOfX(x, plotData.getDelta()), y};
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
    const double min = plotData.getDataMinY();
    const double max = plotData.getDataMaxY();
    const double margin = (max - min) * 0.05;
    cameraSettings.yMin = min - margin;
    cameraSettings.yMax = max + margin;
}

void LinkedSubplot::setYLimits(std::optional<float> min, std::optional<float> max) {
    cameraSettings.yAxisMode = 2;
    cameraSettings.yMin = min ? static_cast<double>(*min) : std::numeric_limits<double>::lowest();
    cameraSettings.yMax = max ? static_cast<double>(*max) : std::numeric_limits<double>::max();
    camera.showUserYLimits();
}

void LinkedSubplot::pinYAxis(bool pin) {
    cameraSettings.yAxisMode = pin ? 0 : 1;
    // Otherwise the bounds would stay unset (or the caller's old limits)
    // until the next plot arrives.
    if (!pin && plotData.hasPlots()) {
        updateYAxisLimits();
    }
}
