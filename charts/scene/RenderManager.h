#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "overlays/DrawingSet.h"
#include "scene/CanvasState.h"
#include "scene/LinkedSubplot.h"
#include "scene/LiveIndicator.h"
#include "scene/LiveFeed.h"
#include "core/SharedXData.h"
#include "scene/WindowViewportObject.h"
#include "shaders/ProgramRegistry.h"

class CanvasGeometry;
class Configs;
class QOpenGLFunctions_3_3_Core;

// Owns and draws everything one canvas shows: its bands, stacked top to
// bottom, over one shared x axis.
class RenderManager {
public:
    // Needs the canvas's GL context current.
    RenderManager(const CanvasGeometry& canvas, const Configs& configs, QOpenGLFunctions_3_3_Core& gl);

    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;
    // Refuses whatever is still fed to the canvas.
    ~RenderManager();

    // Appends a band of the given height at the bottom; the top band pays for it.
    void addLinkedSubplot(double heightProportion);
    // One height per band, index 0 the top band.
    void resizeLinkedSubplots(const std::vector<double>& heights);
    // Applies the points fed since the last frame first.
    void paint();
    // Tells the feed which plots points are now checked against; after a
    // plot was added.
    void publishLiveLayout();
    // Applies everything fed so far, in order, as one change: each plot,
    // its bounds and levels are updated once from the first changed point on.
    // Needs the GL context current.
    void applyLiveFeed();
    // Canvas size in device pixels.
    void updateWindowSize(int width, int height);

    // The plots the caller feeds values or candles to, every band's, top band
    // first, in the order they were added: what appendPoints numbers.
    std::vector<const BasePlot*> fedPlots() const;
    // Computes an indicator of source and draws it in band; returns its id,
    // counting from 0 in the canvas. Arguments as LiveIndicator takes them;
    // needs the GL context current.
    int addIndicator(IndicatorKind kind, const IndicatorSettings& settings, const BasePlot& source,
                     const BasePlot* volume, LinkedSubplot& band);
    const std::vector<std::unique_ptr<LiveIndicator>>& indicators() const { return liveIndicators; }

    // What calls and frames change of the canvas; its configuration stays as given.
    CanvasState& canvasState() { return state; }
    const CanvasState& canvasState() const { return state; }
    const Configs& configs() const { return configuration; }
    QOpenGLFunctions_3_3_Core& gl() const { return canvasGl; }
    WindowViewportObject& viewport() { return viewportObject; }
    const WindowViewportObject& viewport() const { return viewportObject; }
    ProgramRegistry& programs() { return programRegistry; }
    SharedXData& sharedXData() { return xData; }
    const SharedXData& sharedXData() const { return xData; }
    // Top band first; the bands themselves are driven through their own calls.
    const std::vector<std::unique_ptr<LinkedSubplot>>& bands() const { return linkedSubplots; }
    LinkedSubplot& band(std::size_t index) const { return *linkedSubplots[index]; }
    DrawingSet& drawings() { return drawingSet; }
    const DrawingSet& drawings() const { return drawingSet; }
    // Shared with the threads that feed the canvas.
    const std::shared_ptr<LiveFeed>& liveFeed() const { return feed; }

private:
    const Configs& configuration;
    // Before the viewport and the bands, which read it.
    CanvasState state;
    QOpenGLFunctions_3_3_Core& canvasGl;
    WindowViewportObject viewportObject;
    // Declared before the bands, which refer to them, so they outlive them.
    ProgramRegistry programRegistry;
    SharedXData xData;
    // Before the bands, whose indicator plots view the values they keep.
    std::vector<std::unique_ptr<LiveIndicator>> liveIndicators;
    std::vector<std::unique_ptr<LinkedSubplot>> linkedSubplots;
    // Lines and notes over the bands' data, with their undo history; each
    // band draws its own.
    DrawingSet drawingSet;
    std::shared_ptr<LiveFeed> feed = std::make_shared<LiveFeed>();

private:
    // Points of every band, which all share the x axis; 0 without plots.
    int pointCount() const;
    // Each band starts where the bands below it end.
    void restack();
    // Widens the y-axis strip when this frame's y labels would not fit it, so
    // no label is ever cut; before anything is drawn, so the whole frame
    // uses one layout.
    void growYAxisStripToFitLabels();
};
