#pragma once

#include "axes/AxesInputs.h"
#include "axes/AxesObject.h"
#include "axes/AxisTickLabels.h"
#include "scene/LinkedSubplot.h"
#include "scene/RenderManager.h"
#include "scene/WindowViewportObject.h"
#include "support/PlotterWidgets.h"

// What a band's axes read, with a view the test holds: in the band's place
// on a real canvas.
class ViewAxesInputs : public AxesInputs {
public:
    ViewAxesInputs(const BandView& shown, const WindowViewportObject& viewport, double yStartProportion,
                   double yHeightProportion)
        : shown(shown), viewport(viewport), yStartProportion(yStartProportion), yHeightProportion(yHeightProportion) {}

    BandView view() const override { return shown; }
    bool hasPlots() const override { return true; }
    ViewportRect plotRect() const override { return layout().bandViewport(yStartProportion, yHeightProportion); }
    CanvasLayout layout() const override { return viewport.layout(); }

private:
    const BandView& shown;
    const WindowViewportObject& viewport;
    double yStartProportion;
    double yHeightProportion;
};

// The ticks and tick labels of a band of the first canvas, built over a view
// the test moves itself, so the ticks' rules run step by step, without a
// frame or a band's camera around them. Takes the canvas's GL functions,
// programs, configs, x labels and layout, and the band's axis settings and
// place; made and released with the canvas's context current.
class TickedView {
public:
    TickedView(const LinkedSubplot& band, int numDatapoints) : TickedView(firstRenderManager(), band, numDatapoints) {}
    ~TickedView() { firstSubplot().canvas->makeCurrent(); }

    TickedView(const TickedView&) = delete;
    TickedView& operator=(const TickedView&) = delete;

    // Data space shown: x in data-spacing units, y in values.
    void show(double left, double right, double bottom, double top) {
        current.left = left;
        current.right = right;
        showY(bottom, top);
    }
    void showX(double left, double right) { show(left, right, current.bottom, current.top); }
    void showY(double bottom, double top) {
        current.bottom = bottom;
        current.top = top;
        current.yScale = YAxisScale(bottom, top);
    }
    // A series of numDatapoints points on a linear y axis.
    const BandView& shown() const { return current; }
    double delta() const { return current.xDelta; }

    // The tick state from the view, as a band's first plot and the view
    // calls set it up.
    void initTicks() {
        tickAxes.initXTicks(current.numDatapoints);
        tickAxes.initYTicks();
    }
    // A frame's updates: the pan moves the anchor, the zoom fits the spacing.
    void updateXTicks() {
        tickAxes.updateXTicksPan();
        tickAxes.updateXTicksZoom();
    }
    void updateYTicks() {
        tickAxes.updateYTicksPan();
        tickAxes.updateYTicksZoom();
    }

    AxesObject& axes() { return tickAxes; }
    const AxisTickLabels& labels() const { return tickLabels; }
    // The band's settings as it had them; a test may change them between steps.
    const BackendAxisSettings& xAxis() const { return xSettings; }
    BackendAxisSettings& yAxis() { return ySettings; }

private:
    TickedView(RenderManager& canvas, const LinkedSubplot& band, int numDatapoints)
        : inputs(current, canvas.viewport(), band.startProportion(), band.heightProportion()),
          xSettings(band.settings().xAxis),
          ySettings(band.settings().yAxis),
          tickLabels(canvas.configs(), inputs, xSettings, ySettings, canvas.programs(), canvas.gl()),
          tickAxes(canvas.configs(), canvas.sharedXData(), inputs, xSettings, ySettings, tickLabels, canvas.programs(),
                   canvas.gl()) {
        current.numDatapoints = numDatapoints;
        current.xDelta = 1.0 / numDatapoints;
    }

    BandView current;
    ViewAxesInputs inputs;
    BackendAxisSettings xSettings;
    BackendAxisSettings ySettings;
    AxisTickLabels tickLabels;
    AxesObject tickAxes;
};

// The tick-label glyphs of a band of the first canvas made again from the
// canvas's configs at its pixel ratio: they measure text as the band's own
// labels do. Made and released with the canvas's context current.
class BandLabelFont {
public:
    explicit BandLabelFont(const LinkedSubplot& band) : BandLabelFont(firstRenderManager(), band) {}
    ~BandLabelFont() { firstSubplot().canvas->makeCurrent(); }

    BandLabelFont(const BandLabelFont&) = delete;
    BandLabelFont& operator=(const BandLabelFont&) = delete;

    AxisTickLabels& labels() { return tickLabels; }

private:
    BandLabelFont(RenderManager& canvas, const LinkedSubplot& band)
        : inputs(noView, canvas.viewport(), band.startProportion(), band.heightProportion()),
          tickLabels(canvas.configs(), inputs, band.settings().xAxis, band.settings().yAxis, canvas.programs(),
                     canvas.gl()) {}

    // Glyphs read only the canvas's layout.
    BandView noView;
    ViewAxesInputs inputs;
    AxisTickLabels tickLabels;
};
