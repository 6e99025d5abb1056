#pragma once

#include <glm/mat4x4.hpp>
#include <span>
#include <string>
#include <vector>

#include "settings/BackendSettings.h"
#include "axes/AxesInputs.h"
#include "shaders/GlBuffer.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/VertexArrayObject.h"

class AxisTickLabels;
class Configs;
class QOpenGLFunctions_3_3_Core;
class SharedXData;

// Outcome of the round-number search for a tick spacing.
struct TickFinderResult {
    double lowerBound;
    double upperBound;
    double step;
    double score;
    int numTicks;      // as asked for
    bool noCandidate;  // no round step gave a tick count within the bounds; the range is split evenly
};

// The axis line drawAxes draws.
enum class AxisLine { X, Y };

// The ticks getNumTicksShown counts, each from its anchor tick: y ticks
// upwards from the lowest one in view, x ticks rightwards from the leftmost
// one (y axis on the left) or leftwards from the rightmost one (y axis on the
// right).
enum class TickAxis { Y, XLeft, XRight };

// The axis lines, ticks, gridlines and tick labels of one band: its y axis
// every frame and, for the band that carries the canvas's shared x axis, the
// x axis too. y ticks start from a round spacing, x ticks from a whole number
// of data points; afterwards a spacing only doubles or halves as the view
// zooms and the anchor tick moves by whole spacings as it pans, so ticks and
// labels stay on the data. Needs the band's GL context current from
// construction to destruction.
class AxesObject {
public:
    // The most ticks the axis settings allow, and the ticks drawn beyond the
    // last one counted so that the far edge is always covered.
    static constexpr int kMaxNumTicks = 50;
    static constexpr int kExtraTicksDrawn = 5;

    // The axis settings are the band's own: the caller may replace them
    // between frames, and the G key switches their gridlines.
    AxesObject(const Configs& configs, const SharedXData& sharedXData, AxesInputs& band, BackendAxisSettings& xAxisSettings,
               BackendAxisSettings& yAxisSettings, AxisTickLabels& tickLabels, ProgramRegistry& programs,
               QOpenGLFunctions_3_3_Core& gl);

    AxesObject(const AxesObject&) = delete;
    AxesObject& operator=(const AxesObject&) = delete;

    // Round step for ticks across [dmin, dmax] with numTicks ticks wanted and
    // a tick count between minTicks and maxTicks. Any valid range gets a
    // positive, finite step; an empty, inverted or non-finite range, or fewer
    // than two ticks, ends the process (callers check the range first).
    static TickFinderResult tickFinder(double dmin, double dmax, int numTicks, int minTicks, int maxTicks);

    // A length rounded down to whole data points.
    double roundToCandleWidth(double x) const;

    // Set the tick state from the current view; called with the band's first
    // plot and when the caller sets view limits. A view without a usable
    // range keeps the state it had.
    void initXTicks(int numDatapoints);
    void initYTicks();
    bool hasXTicks() const { return xTickSpacing > 0.0; }
    bool hasYTicks() const { return yTickSpacing > 0.0; }

    // Ticks from the anchor tick to the far edge of the view.
    int getNumTicksShown(TickAxis axis) const;

    // Per frame: the pan update moves the anchor tick to the first tick in
    // view, by whole spacings at once; the zoom update then doubles or halves
    // the spacing until the ticks shown fit the axis's bounds.
    void updateXTicksPan();
    void updateXTicksZoom();
    void updateYTicksPan();
    void updateYTicksZoom();

    void drawAxes(const glm::mat4& transform, AxisLine toDraw);
    // Per-frame entry points: update the ticks, then draw ticks, gridlines and
    // labels. x takes the shared-x-axis transform, y the band's y-axis one.
    void drawXAxesAndTicks(const glm::mat4& transform);
    void drawYAxesAndTicks(const glm::mat4& transform);

    // One label per tick shown, in tick order from the anchor; an x tick
    // outside the data gets an empty label, so the others stay on their ticks.
    // y labels show the configured decimals, more only where those would
    // make two neighbours read the same; large values compactly (92.4M) when
    // the plain text is too wide for the strip; and none where the band's
    // edge would cut it.
    std::vector<std::string> xTickLabelTexts() const;
    std::vector<std::string> yTickLabelTexts() const;
    // A value between the ticks (the newest value's tag) in the format this
    // frame's y labels have, fixed or compact.
    std::string yValueText(double value) const;

    // Device pixels the y-axis strip needs for this frame's labels, after
    // fitting the view and ticks as drawing them will; 0 without plots.
    int yLabelStripWidthNeeded();
    // Device pixels the y-axis strip needs for one more label; 0 for an empty one.
    int yLabelStripWidthFor(const std::string& label) const;

    // Switches the band's gridlines on or off, both axes at once (the G key).
    void toggleGridlines();

    // In camera units. A spacing of 0 means the ticks are not set up yet;
    // every spacing stored afterwards is positive and finite.
    double xTickStart = 0.0;
    double xTickSpacing = 0.0;
    double yTickStart = 0.0;
    double yTickSpacing = 0.0;

private:
    // The band's y tick bounds, with the maximum lowered to the labels that
    // fit its height without overlapping.
    BackendAxisSettings yTickBoundsForBand() const;
    double yBandPixels() const;
    // From the axis line to where the y labels start, in device pixels.
    double yLabelStartPixels() const;
    int widestYLabel(const std::vector<std::string>& labels) const;
    // Whether this frame's y labels read compactly: the plain ones are too
    // wide for the strip and the compact ones are narrower.
    bool yLabelsCompact(const std::vector<std::string>& fixedLabels, int count) const;
    int yLabelCount() const;
    // This frame's y ticks in axis units, ascending: the even grid from
    // yTickStart (as many as are drawn), or where the scale places its own
    // (a log axis; YScaleRule::evenTicks), whose values listedYTickValues gives.
    std::vector<double> yTickUnits() const;
    std::vector<double> listedYTickValues() const;
    // The texts of the labels of the first count ticks, before those the
    // band's edge would cut are left out.
    std::vector<std::string> yTickLabelsInScale(int count) const;
    // The strip's width for labels of this much ink: 0 for none.
    int stripWidthForInk(int inkWidth) const;
    TickAxis xTickAxis() const;
    int ticksDrawn(const BackendAxisSettings& settings) const;
    int labelCount(TickAxis axis, const BackendAxisSettings& settings) const;
    void setupPointBuffer(VertexArrayObject& vao, GlBuffer& vbo, std::span<const float> points);
    void drawXTicks(const glm::mat4& transform);
    void drawYTicks(const glm::mat4& transform);
    // Ticks at startPos + i * tickDelta, or at listed[i] when listed is not empty.
    void drawTicksAndGridlines(const glm::mat4& transform, float startPos, float tickDelta, int startAtLowestIdx,
                               int isX, float axisPos, const BackendAxisSettings& settings,
                               std::span<const float> listed = {});

    const Configs& configs;
    const SharedXData& sharedXData;
    AxesInputs& band;
    BackendAxisSettings& xAxisSettings;
    BackendAxisSettings& yAxisSettings;
    AxisTickLabels& tickLabels;
    QOpenGLFunctions_3_3_Core& gl;
    Program& axesProgram;
    Program& tickProgram;
    VertexArrayObject axesVao;
    VertexArrayObject tickVao;
    GlBuffer axesVbo;
    GlBuffer tickVbo;
};
