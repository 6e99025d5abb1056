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
#include "support/PlotterWidgets.h"

// A plotter whose bands show fixed views, and its grabbed frame read at data
// coordinates. The layout it assumes: the y-axis strip on the right, the
// x-axis strip at the bottom, bands stacked in the plotting area above it.
class BandFrame {
public:
    // Without the newest value's tag, which the tag's own tests turn on.
    explicit BandFrame(PlotterArgs args = {}) : plotter(args) { hideLastValueTags(plotter); }

    LinkedSubplot& band(std::size_t index = 0) { return *firstRenderManager().linkedSubplots.at(index); }

    template <typename Plot>
    Plot& add(std::unique_ptr<Plot> plot, std::size_t bandIndex = 0) {
        Plot& added = *plot;
        band(bandIndex).plotData.addPlot(std::move(plot));
        return added;
    }

    // The view stays as set: y is not refitted to the data in every frame.
    void setView(BandView view, std::size_t bandIndex = 0) {
        LinkedSubplot& b = band(bandIndex);
        b.cameraSettings.yAxisMode = 1;
        b.camera.left = view.left;
        b.camera.right = view.right;
        b.camera.bottom = view.bottom;
        b.camera.top = view.top;
    }

    void grab() { frame = plotter._grabFrameBuffer(0, 0); }

    // Width and height in pixels of the plotting area and of a band.
    double plotWidth() { return firstRenderManager().viewport.layout().plotWidth(); }
    double plotHeight() { return firstRenderManager().viewport.layout().plotHeight(); }
    double xAxisMargin() { return firstRenderManager().viewport.layout().xStripHeight(); }
    double bandHeight(std::size_t bandIndex = 0) { return band(bandIndex).yHeightProportion * plotHeight(); }

    // Pixels per unit of x (data spacing units) and of y.
    double xScale(std::size_t bandIndex = 0) { return plotWidth() / band(bandIndex).camera.getViewWidth(); }
    double yScale(std::size_t bandIndex = 0) { return bandHeight(bandIndex) / band(bandIndex).camera.getViewHeight(); }

    // Frame column and row (from the top) of the pixel that covers (x, y).
    std::array<int, 2> pixelOf(double x, double y, std::size_t bandIndex = 0) {
        const LinkedSubplot& b = band(bandIndex);
        const double column = (x - b.camera.left) * xScale(bandIndex);
        const double fromBottom = xAxisMargin() + b.yStartProportion * plotHeight() +
                                  (y - b.camera.bottom) * yScale(bandIndex);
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
