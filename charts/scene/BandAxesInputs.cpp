/*
 * Answers one band's axes from the camera, plot data, y scale and viewport at the moment of each
 * call. Nothing is cached: the object holds only references, two of them to the band's
 * proportions, so a change made by their owner shows in the next answer. Everything referred to
 * must outlive it.
 */
#include "scene/BandAxesInputs.h"

#include "scene/BandYScale.h"
#include "scene/Camera.h"
#include "scene/JointPlotData.h"
#include "scene/LastValueTag.h"
#include "scene/WindowViewportObject.h"

BandAxesInputs::BandAxesInputs(const Camera& camera, const JointPlotData& plotData, const BandYScale& yScale,
                               LastValueTag& lastValueTag, const WindowViewportObject& viewport,
                               const double& yStartProportion, const double& yHeightProportion)
    : camera(camera),
      plotData(plotData),
      yScale(yScale),
      lastValueTag(lastValueTag),
      viewport(viewport),
      yStartProportion(yStartProportion),
      yHeightProportion(yHeightProportion) {}

BandView BandAxesInputs::view() const {
    // The last value carries the reference of plot 0, so on a relative axis
    // BandYScale::takeReferences must run for the frame before this is called.
    return {camera.left,
            camera.right,
            camera.bottom,
            camera.top,
            camera.getPlotWidthPixels(),
            camera.getAspectRatio(),
            plotData.getDelta(),
            plotData.getNumDatapoints(),
            yHeightProportion,
            viewport.plottingShareOfWindowHeight(),
            yScale.scale(camera.bottom, camera.top)};
}

bool BandAxesInputs::hasPlots() const { return plotData.hasPlots(); }

ViewportRect BandAxesInputs::plotRect() const { return layout().bandViewport(yStartProportion, yHeightProportion); }

CanvasLayout BandAxesInputs::layout() const { return viewport.layout(); }

std::optional<std::pair<int, int>> BandAxesInputs::coveredYAxisRows() const {
    const std::optional<LastValueTagPlacement> tag = lastValueTag.placement();
    if (!tag) {
        return std::nullopt;
    }
    // The second row is one past the tag: bottomRow 40 with height 16 gives {40, 56}.
    return std::pair{tag->bottomRow, tag->bottomRow + tag->height};
}
