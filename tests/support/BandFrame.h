#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <glm/vec4.hpp>
#include <memory>
#include <vexmira/Plotter.h>

#include "settings/Configs.h"
#include "core/BandView.h"
#include "scene/LinkedSubplot.h"
#include "support/FrameBufferPixels.h"
#include "support/LastValueTagOff.h"
#include "support/PlottedBand.h"
#include "support/PlotterWidgets.h"

// A plotter whose bands show fixed views, and its grabbed frame read at data
// coordinates. The layout it assumes: the y-axis strip on the right, the
// x-axis strip at the bottom, bands stacked in the plotting area above it.
class BandFrame {
public:
    // Without the newest value's tag, which the tag's own tests turn on.
    explicit BandFrame(PlotterArgs args = {}) : plotter(args) { hideLastValueTags(plotter); }

    LinkedSubplot& band(std::size_t index = 0) { return *firstRenderManager().bands().at(index); }

    const Configs& configs() { return firstRenderManager().configs(); }
    // What the band lends the plots a test builds.
    QOpenGLFunctions_3_3_Core& gl() { return firstRenderManager().gl(); }
    ProgramRegistry& programs() { return firstRenderManager().programs(); }

    // Adds a plot the test built, as the plot calls add theirs, and hides the
    // band's gridlines, so only what the test draws colours the band; the
    // test sets the view.
    template <typename Plot>
    Plot& add(std::unique_ptr<Plot> plot, std::size_t bandIndex = 0) {
        Plot& added = addBuiltPlot(band(bandIndex), std::move(plot));
        hideGridlines(bandIndex);
        return added;
    }

    // The view stays as set: y is not refitted to the data in every frame.
    void setView(BandView view, std::size_t bandIndex = 0) { holdView(band(bandIndex), view); }

    // Without gridlines, so only what a test draws colours the band.
    void hideGridlines(std::size_t bandIndex = 0) {
        LinkedSubplot& b = band(bandIndex);
        BandSettings settings = b.settings();
        settings.xAxis.showGridlines = false;
        settings.yAxis.showGridlines = false;
        b.setXAxisSettings(settings.xAxis);
        b.setYAxisSettings(settings.yAxis, settings.camera.yFitMargin);
    }

    void grab() { frame = plotter._grabFrameBuffer(0, 0); }

    // Width and height in pixels of the plotting area and of a band.
    double plotWidth() { return firstRenderManager().viewport().layout().plotWidth(); }
    double plotHeight() { return firstRenderManager().viewport().layout().plotHeight(); }
    double xAxisMargin() { return firstRenderManager().viewport().layout().xStripHeight(); }
    double bandHeight(std::size_t bandIndex = 0) { return band(bandIndex).heightProportion() * plotHeight(); }

    // Pixels per unit of x (data spacing units) and of y.
    double xScale(std::size_t bandIndex = 0) { return plotWidth() / band(bandIndex).view().getViewWidth(); }
    double yScale(std::size_t bandIndex = 0) { return bandHeight(bandIndex) / band(bandIndex).view().getViewHeight(); }

    // Frame column and row (from the top) of the pixel that covers (x, y).
    std::array<int, 2> pixelOf(double x, double y, std::size_t bandIndex = 0) {
        const LinkedSubplot& b = band(bandIndex);
        const double column = (x - b.view().left) * xScale(bandIndex);
        const double fromBottom = xAxisMargin() + b.startProportion() * plotHeight() +
                                  (y - b.view().bottom) * yScale(bandIndex);
        return {static_cast<int>(std::floor(column)), frame.height - 1 - static_cast<int>(std::floor(fromBottom))};
    }

    // Coloured pixels in the frame column that covers x.
    int countInColumn(double x, glm::vec4 color);

    std::array<int, 4> at(double x, double y, std::size_t bandIndex = 0) {
        const auto [column, row] = pixelOf(x, y, bandIndex);
        return pixelAt(frame, column, row);
    }

    Plotter plotter;
    FrameBufferData frame;
};

inline std::array<int, 4> rgba(glm::vec4 color) {
    return {static_cast<int>(std::lround(color.r * 255)), static_cast<int>(std::lround(color.g * 255)),
            static_cast<int>(std::lround(color.b * 255)), static_cast<int>(std::lround(color.a * 255))};
}

// Within one step of 255 per channel, for the rounding of colour conversions.
MATCHER_P(IsColor, color, "") {
    const std::array<int, 4> expected = rgba(color);
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(arg[i] - expected[i]) > 1) {
            return false;
        }
    }
    return true;
}

inline int BandFrame::countInColumn(double x, glm::vec4 color) {
    const int column = pixelOf(x, 0.0)[0];
    int count = 0;
    for (int row = 0; row < frame.height; ++row) {
        count += testing::Value(pixelAt(frame, column, row), IsColor(color)) ? 1 : 0;
    }
    return count;
}

// Whether a pixel of this colour lies within `radius` pixels of (x, y); for
// one-pixel lines, whose row or column depends on rounding at pixel edges.
inline bool colorNear(BandFrame& frame, double x, double y, glm::vec4 color, int radius = 1,
                      std::size_t bandIndex = 0) {
    const auto [column, row] = frame.pixelOf(x, y, bandIndex);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (testing::Value(pixelAt(frame.frame, column + dx, row + dy), IsColor(color))) {
                return true;
            }
        }
    }
    return false;
}
