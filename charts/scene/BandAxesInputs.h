#pragma once

#include "axes/AxesInputs.h"

class BandYScale;
class Camera;
class JointPlotData;
class LastValueTag;
class WindowViewportObject;

// A band's view, data and place in the canvas, read by the band's axes and,
// as one value per frame, by its plots and overlays.
class BandAxesInputs : public AxesInputs {
public:
    // The proportions are the band's own: the grid changes them when
    // subplots are re-placed.
    BandAxesInputs(const Camera& camera, const JointPlotData& plotData, const BandYScale& yScale,
                   LastValueTag& lastValueTag, const WindowViewportObject& viewport,
                   const double& yStartProportion, const double& yHeightProportion);

    BandView view() const override;
    bool hasPlots() const override;
    ViewportRect plotRect() const override;
    CanvasLayout layout() const override;
    std::optional<std::pair<int, int>> coveredYAxisRows() const override;

private:
    const Camera& camera;
    const JointPlotData& plotData;
    const BandYScale& yScale;
    // Made after these inputs, and asked only once the band is drawn.
    LastValueTag& lastValueTag;
    const WindowViewportObject& viewport;
    const double& yStartProportion;
    const double& yHeightProportion;
};
