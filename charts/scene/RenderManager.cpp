/*
 * Runs one canvas's frames: it drains the live feed into plots, indicators and shared dates, fits
 * the bands' y scales, settles the width of the y-axis strip and then draws. Fed points carry no
 * plot names, only positions, so everything that lists fed plots must walk the bands and their
 * plots in the same order. The feed is told that layout through publishLiveLayout, and commands of
 * an older generation are dropped. Band heights are proportions of the plotting height, and
 * restack derives the starts from them, so it has to follow each change of height.
 */
#include "scene/RenderManager.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

#include "settings/Configs.h"
#include "plots/DepthTestScope.h"
#include "plots/GrowingMarkers.h"
#include "plots/GrowingPlot.h"
#include "shaders/ResourceRegistration.h"

namespace {

// Caps the y-axis strip: a canvas 1000 device pixels wide at pixel ratio 2 is 500 logical pixels
// wide, so the strip may grow to 166.
constexpr double kMaxYAxisStripShare = 1.0 / 3.0;

}  // namespace

RenderManager::RenderManager(const CanvasGeometry& canvas, const Configs& configs, QOpenGLFunctions_3_3_Core& gl)
    : configuration(configs), state(configs), canvasGl(gl), viewportObject(configs, state, canvas, gl), programRegistry(gl) {
    // Shaders, marker images and fonts must be reachable before the first program is built.
    utils_registerResources();
    // The band receives *this, so it is made in the body, once all members exist. It fills the
    // whole plotting height, and addLinkedSubplot relies on there being at least this one band.
    linkedSubplots.push_back(std::make_unique<LinkedSubplot>(
        *this, BandSettings{configs.cameraSettings, configs.xAxisSettings, configs.yAxisSettings}, 0.0, 1.0));
    gl.glDisable(GL_CULL_FACE);
    gl.glDisable(GL_DEPTH_TEST);
}

// Feeding threads share ownership of the feed and may hold it longer than the canvas lives, so
// letting go of the pointer would not be enough to stop them.
RenderManager::~RenderManager() { feed->close(); }

namespace {

// Indicators compute their plots' points themselves.
bool takesFedPoints(BasePlot& plot) { return plot.growingSeries() != nullptr && !plot.derivedName(); }

// A fed plot, and whether its points are candles.
struct FedPlot {
    // Borrowed from a plot its band owns; the list is rebuilt where it is needed rather than kept.
    GrowingPlot* series;
    bool candles;
};

// A plot's position in this list is its index in LivePoints::plots, so the order must match that
// of fedPlots.
std::vector<FedPlot> growingPlots(const std::vector<std::unique_ptr<LinkedSubplot>>& bands) {
    std::vector<FedPlot> plots;
    for (const auto& band : bands) {
        for (const auto& plot : band->plots().plots) {
            if (takesFedPoints(*plot)) {
                plots.push_back({plot->growingSeries(), plot->kind().live == LiveInput::candles});
            }
        }
    }
    return plots;
}

struct LiveScatter {
    GrowingMarkers* plot;
    // Index into linkedSubplots, so that a marker change is reported to the band that shows it.
    std::size_t band;
};

std::vector<LiveScatter> scatterPlots(const std::vector<std::unique_ptr<LinkedSubplot>>& bands) {
    std::vector<LiveScatter> plots;
    for (std::size_t band = 0; band < bands.size(); ++band) {
        for (const auto& plot : bands[band]->plots().plots) {
            if (GrowingMarkers* markers = plot->growingMarkers()) {
                plots.push_back({markers, band});
            }
        }
    }
    return plots;
}

}  // namespace

int RenderManager::pointCount() const {
    for (const auto& band : linkedSubplots) {
        if (band->hasPlots()) {
            return band->plots().getNumDatapoints();
        }
    }
    return 0;
}

void RenderManager::publishLiveLayout() {
    std::vector<bool> candlePlots;
    for (const FedPlot& plot : growingPlots(linkedSubplots)) {
        candlePlots.push_back(plot.candles);
    }
    // Stays empty when the x axis has no dates or none yet.
    std::optional<TimePoint> newestTimePoint;
    if (const std::vector<TimePoint>* times = xData.timePointDates(); times != nullptr && !times->empty()) {
        newestTimePoint = times->back();
    }
    feed->publishLayout(std::move(candlePlots), static_cast<int>(scatterPlots(linkedSubplots).size()),
                            xData.getDateType(), pointCount(), newestTimePoint);
}

void RenderManager::applyLiveFeed() {
    auto [commands, generation] = feed->take();
    if (commands.empty()) {
        return;
    }
    const std::vector<FedPlot> plots = growingPlots(linkedSubplots);
    const std::vector<LiveScatter> scatters = scatterPlots(linkedSubplots);
    // oldCount stays fixed for the whole batch while count follows each append. firstChanged
    // starts at oldCount because appended points begin there: from 100 points, appending two and
    // then replacing the newest leaves it at 100, while replacing before any append lowers it to
    // 99.
    const int oldCount = pointCount();
    int count = oldCount;
    int firstChanged = oldCount;
    // Per band: the lowest index whose markers changed.
    std::vector<int> firstMarkerChanged(linkedSubplots.size(), INT_MAX);
    for (LiveFeed::Command& command : commands) {
        const LivePoints& points = command.points;
        // Checked against plots that have changed since: they fit no more.
        if (command.generation != generation || (!points.plots.empty() && points.plots.size() != plots.size()) ||
            (!points.markers.empty() && points.markers.size() != scatters.size())) {
            std::cerr << "Live points fed before the subplot's plots changed were dropped." << std::endl;
            continue;
        }
        const bool append = command.change == LiveFeed::Change::Append;
        for (std::size_t p = 0; p < points.plots.size(); ++p) {
            if (append) {
                plots[p].series->appendValues(points.plots[p]);
            } else {
                plots[p].series->setNewestValues(points.plots[p]);
            }
        }
        // The source plots must hold the new values first, since the indicators compute theirs
        // from them.
        if (!points.plots.empty()) {
            for (const auto& indicator : liveIndicators) {
                if (append) {
                    indicator->pointsAppended();
                } else {
                    indicator->newestChanged();
                }
            }
        }
        // The count is read again only after the plots have grown, so that later commands in the
        // batch find the newest point at count - 1.
        if (append && !points.plots.empty()) {
            xData.appendDates(points.dates);
            count = pointCount();
        } else if (!append && !points.plots.empty()) {
            firstChanged = std::min(firstChanged, count - 1);
        }
        // After the points: markers may sit on the points of the same call.
        for (std::size_t s = 0; s < points.markers.size(); ++s) {
            GrowingMarkers& scatter = *scatters[s].plot;
            const int changed = append ? scatter.appendMarkers(points.markers[s])
                                       : scatter.replaceNewestMarkers(points.markers[s], count - 1);
            int& bandFirst = firstMarkerChanged[scatters[s].band];
            bandFirst = std::min(bandFirst, changed);
        }
    }
    const bool markersChanged = std::any_of(firstMarkerChanged.begin(), firstMarkerChanged.end(),
                                            [](int first) { return first != INT_MAX; });
    // Reached with nothing changed when, for example, all commands were dropped; uploads and
    // growth are then skipped.
    if (count == oldCount && firstChanged == oldCount && !markersChanged) {
        return;
    }
    // Uploading waits until all commands are applied, so a batch of many small appends costs one
    // upload per plot.
    for (const FedPlot& plot : plots) {
        plot.series->uploadChanges(firstChanged);
    }
    for (const auto& indicator : liveIndicators) {
        indicator->uploadChanges(firstChanged);
    }
    for (const LiveScatter& scatter : scatters) {
        scatter.plot->uploadChanges();
    }
    state.followGrowth(oldCount, count);
    for (std::size_t b = 0; b < linkedSubplots.size(); ++b) {
        // INT_MAX for a band without marker changes leaves firstChanged to decide. With
        // firstChanged 100 and a marker changed at 90 in band 1, that band updates from 90 and the
        // others from 100.
        linkedSubplots[b]->applyGrowth(std::min(firstChanged, firstMarkerChanged[b]), oldCount, count);
    }
}

std::vector<const BasePlot*> RenderManager::fedPlots() const {
    std::vector<const BasePlot*> fed;
    for (const auto& band : linkedSubplots) {
        for (const auto& plot : band->plots().plots) {
            // Must be the same test as in growingPlots, or the numbering callers see would no
            // longer match the one applyLiveFeed uses.
            if (takesFedPoints(*plot)) {
                fed.push_back(plot.get());
            }
        }
    }
    return fed;
}

int RenderManager::addIndicator(IndicatorKind kind, const IndicatorSettings& settings, const BasePlot& source,
                                const BasePlot* volume, LinkedSubplot& band) {
    // Only indicators in the same band compete for colours; one in another band may share its
    // colour with this one.
    std::vector<glm::vec4> taken;
    for (const auto& indicator : liveIndicators) {
        if (&indicator->band() == &band) {
            taken.push_back(indicator->mainColor());
        }
    }
    // The constructor adds the plots to the band, so the legend is refreshed after it. The
    // returned id is the position in this vector, so removing or reordering entries would break
    // ids already handed out.
    liveIndicators.push_back(std::make_unique<LiveIndicator>(kind, settings, source, volume, band, taken));
    band.refreshLegend();
    return static_cast<int>(liveIndicators.size()) - 1;
}

void RenderManager::addLinkedSubplot(double heightProportion) {
    LinkedSubplot& top = *linkedSubplots.front();
    // Other bands keep their heights: adding 0.3 and then 0.2 to a single band gives 0.7 and 0.3,
    // then 0.5, 0.3 and 0.2.
    top.setHeightProportion(top.heightProportion() - heightProportion);
    // A new band takes over the settings of the last one, including the tick
    // counts it reduced for its own height.
    const LinkedSubplot& last = *linkedSubplots.back();
    // last refers to the band object rather than to its slot, so it survives the vector growing.
    // The new band is the lowest, hence start 0; restack moves up those above it.
    linkedSubplots.push_back(std::make_unique<LinkedSubplot>(*this, last.settings(), 0.0, heightProportion));
    restack();
}

void RenderManager::resizeLinkedSubplots(const std::vector<double>& heights) {
    for (std::size_t i = 0; i < linkedSubplots.size(); ++i) {
        linkedSubplots[i]->setHeightProportion(heights[i]);
    }
    // Starts are sums of the heights below, so they are set only once all heights are in place.
    restack();
}

void RenderManager::restack() {
    // Walks from the lowest band up, as proportions count from the bottom: heights 0.5, 0.3 and
    // 0.2 from the top give starts 0.5, 0.2 and 0.
    double start = 0.0;
    for (auto band = linkedSubplots.rbegin(); band != linkedSubplots.rend(); ++band) {
        (*band)->setStartProportion(start);
        start += (*band)->heightProportion();
    }
}

void RenderManager::growYAxisStripToFitLabels() {
    // In device pixels. All bands share one strip, so the widest need among them decides.
    int needed = 0;
    for (const auto& band : linkedSubplots) {
        needed = std::max(needed, band->yLabelStripWidthNeeded());
    }
    const double ratio = viewportObject.pixelRatio();
    // Written as a negation so that a NaN ratio is turned away too, before the divisions below.
    if (!(ratio > 0.0)) {
        return;
    }
    // The plots keep most of the canvas, whatever decimals the caller asked for.
    const int widest = static_cast<int>(viewportObject.getWindowWidth() / ratio * kMaxYAxisStripShare);
    // Rounded up so that no label loses a fraction of a pixel: 101 device pixels at ratio 2 ask
    // for 51 logical ones.
    const int neededLogical = std::min(static_cast<int>(std::ceil(needed / ratio)), widest);
    state.widenYAxisStrip(neededLogical);
}

void RenderManager::paint() {
    // The order matters: the y scales are fitted to the points just applied, the label widths
    // follow from those scales, and the strip width must be settled before a viewport is computed
    // from it.
    applyLiveFeed();
    for (const auto& band : linkedSubplots) {
        band->fitYScale();
    }
    growYAxisStripToFitLabels();
    const glm::vec4& background = state.backgroundColor();
    canvasGl.glClearColor(background.r, background.g, background.b, background.a);
    // Stencil with depth: they share one buffer, and a clear of depth alone
    // keeps the stencil bits pixel by pixel in software GL.
    canvasGl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DepthTestScope::startFrame(canvasGl);
    // The shared x axis follows the first band that has data: bands without
    // plots have no view to take it from.
    const auto xAxisBand = std::find_if(linkedSubplots.begin(), linkedSubplots.end(),
                                        [](const auto& band) { return band->hasPlots(); });
    // Ticks are drawn before the bands, so the bands' own drawing goes over them; the axis line
    // comes after the bands.
    if (xAxisBand != linkedSubplots.end()) {
        (*xAxisBand)->drawXAxisTicks(viewportObject.setForSharedXAxis());
    }
    for (const auto& band : linkedSubplots) {
        band->draw();
    }
    // Whatever is painted over the frame afterwards expects the whole canvas.
    const glm::mat4 xAxisTransform = viewportObject.setForSharedXAxis();
    // Last, so that no gridline at the edge of the lowest band covers it.
    if (xAxisBand != linkedSubplots.end()) {
        (*xAxisBand)->drawXAxisLine(xAxisTransform);
    }
    DepthTestScope::endFrame(canvasGl);
}

// Only stores the size; viewports follow when the next frame asks for them.
void RenderManager::updateWindowSize(int width, int height) {
    viewportObject.setWindowWidth(width);
    viewportObject.setWindowHeight(height);
}
