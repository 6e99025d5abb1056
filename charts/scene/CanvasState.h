#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <utility>

#include "core/CanvasLayout.h"

class Configs;

// What a canvas changes while it runs, starting from its configuration: the
// y-axis strip that widens to fit its labels, the x limits set by a call and
// carried along as points arrive, whether the bands' y axes move together
// and the colour it clears to. The configuration itself stays as given.
class CanvasState {
public:
    explicit CanvasState(const Configs& configs);

    // Width of the y-axis strip in logical pixels.
    int yAxisStripPx() const { return yAxisStrip; }
    // Only ever wider: a strip that followed every pan would shake the plots.
    void widenYAxisStrip(int neededPx);
    // The canvas of this many device pixels laid out with its strips as they
    // are now: the one place the configured strips meet a canvas's size.
    CanvasLayout layout(double deviceWidth, double deviceHeight, double pixelRatio) const;

    // {left, right} in data-spacing units, once a call set them.
    const std::optional<std::pair<double, double>>& xLimits() const { return limits; }
    void setXLimits(double lower, double upper);
    // After the axis grew from oldCount to count points: the lower limit stays
    // on its point; an upper one at the newest point moves on with the market.
    void followGrowth(int oldCount, int count);

    bool yAxesLinked() const { return linked; }
    void linkYAxes(bool link) { linked = link; }

    const glm::vec4& backgroundColor() const { return background; }
    void setBackgroundColor(const glm::vec4& color) { background = color; }

private:
    int yAxisStrip;
    const int xAxisStrip;
    const bool yAxisOnRight;
    std::optional<std::pair<double, double>> limits;
    bool linked = false;
    glm::vec4 background;
};
