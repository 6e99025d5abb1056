#include "axes/AxesObject.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <iostream>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "settings/Configs.h"
#include "axes/AxisTickLabels.h"
#include "axes/XLabelSpacing.h"
#include "axes/YTickLabelText.h"
#include "core/YAxisScale.h"
#include "core/SharedXData.h"

namespace {

constexpr std::array kRoundMultipliers{0.01, 0.025, 0.05, 0.1, 0.2, 0.25, 0.4, 0.5, 0.75,
                                       1.0,  2.0,   4.0,  5.0, 3.0, 7.0,  6.0, 8.0, 9.0};
// Tried only when no round multiplier qualifies: a rough step just below a
// power of ten, or bounds far below the tick count asked for, need them.
constexpr std::array kWiderMultipliers{10.0, 20.0};

constexpr int kTickCapacity = AxesObject::kMaxNumTicks + AxesObject::kExtraTicksDrawn;
// Enough doublings or halvings to cross the whole range of a double.
constexpr int kMaxSpacingSteps = 2100;
constexpr int kDefaultDecimalPlaces = 2;
constexpr int kMaxDecimalPlaces = 64;
// Device pixels kept free between a y label and the canvas's edge.
constexpr double kYLabelEndGapPx = 2.0;

// The three axis lines as point pairs: left, bottom and right edge of the
// plotting area.
constexpr std::array kAxesVertices{-1.0f, -1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f};

// Tick i as the points (i, 1) and (i, -1); the shader places them.
std::vector<float> tickVertices() {
    std::vector<float> points;
    points.reserve(kTickCapacity * 4);
    for (int i = 0; i < kTickCapacity; ++i) {
        const auto tick = static_cast<float>(i);
        points.insert(points.end(), {tick, 1.0f, tick, -1.0f});
    }
    return points;
}

// A run of ticks from the edge of the view where the anchor tick sits towards
// the opposite edge; direction +1 runs towards larger values.
struct TickRun {
    double nearEdge;
    double farEdge;
    double direction;

    bool isValid() const {
        const double extent = direction * (farEdge - nearEdge);
        return extent > 0.0 && std::isfinite(extent);
    }
};

TickRun tickRun(const BandView& view, TickAxis axis) {
    switch (axis) {
        case TickAxis::Y:
            return {view.bottom, view.top, 1.0};
        case TickAxis::XLeft:
            return {view.left, view.right, 1.0};
        case TickAxis::XRight:
            return {view.right, view.left, -1.0};
    }
    return {view.bottom, view.top, 1.0};
}

struct TickGrid {
    double start;
    double spacing;
};

// The first tick of the grid at or beyond the near edge, reached in one jump
// of whole spacings however far the view moved.
double snappedStart(double start, double spacing, const TickRun& run) {
    const double steps = std::ceil(run.direction * (run.nearEdge - start) / spacing);
    const double snapped = start + run.direction * steps * spacing;
    return std::isfinite(snapped) ? snapped : run.nearEdge;
}

double ticksShown(const TickGrid& grid, const TickRun& run) {
    return std::ceil(run.direction * (run.farEdge - grid.start) / grid.spacing);
}

int toTickCount(double count) {
    if (!(count > 0.0)) {
        return 0;
    }
    return count >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

// Widens or narrows the spacing, one factor at a time within this frame, until
// the ticks shown fit [minTicks, maxTicks]. When no power of two fits both
// bounds the sparser grid wins: too few ticks are better than too many.
template <typename Wider, typename Narrower>
TickGrid fitSpacing(TickGrid grid, const TickRun& run, int minTicks, int maxTicks, Wider wider, Narrower narrower) {
    if (!run.isValid()) {
        return grid;
    }
    const auto respaced = [&](double spacing) { return TickGrid{snappedStart(grid.start, spacing, run), spacing}; };
    for (int step = 0; step < kMaxSpacingSteps && ticksShown(grid, run) > maxTicks; ++step) {
        const double next = wider(grid.spacing);
        if (!(next > grid.spacing) || !std::isfinite(next)) {
            break;
        }
        grid = respaced(next);
    }
    for (int step = 0; step < kMaxSpacingSteps && ticksShown(grid, run) < minTicks; ++step) {
        const double next = narrower(grid.spacing);
        if (!(next > 0.0) || !(next < grid.spacing)) {
            break;
        }
        const TickGrid finer = respaced(next);
        if (ticksShown(finer, run) > maxTicks) {
            break;
        }
        grid = finer;
    }
    return grid;
}

// The tick count a view starts with, inside the axis's bounds and at least two.
int initialTickCount(const BackendAxisSettings& settings) {
    const int most = std::max(2, settings.maxNumTicks);
    const int fewest = std::min(std::max(2, settings.minNumTicks), most);
    return std::clamp(settings.initNumTicks, fewest, most);
}

// A range the tick finder accepts: ordered, finite and wide enough for its
// values' precision. An empty one is widened around its value; one that
// cannot be measured gives nothing.
std::optional<std::pair<double, double>> tickableRange(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low)) {
        return std::nullopt;
    }
    if (low > high) {
        std::swap(low, high);
    }
    const double middle = low / 2.0 + high / 2.0;
    if (!(high - low > std::abs(middle) * 1e-12)) {
        const double pad = std::max(1.0, std::abs(middle) * 1e-6);
        low = middle - pad;
        high = middle + pad;
    }
    return std::pair{low, high};
}

struct TickSearch {
    double dmin;
    double dmax;
    int numTicks;
    int minTicks;
    int maxTicks;

    std::optional<TickFinderResult> best(std::span<const double> multipliers) const {
        const double range = dmax - dmin;
        const double rough = range / (numTicks - 1);
        const double base = std::pow(10.0, std::floor(std::log10(rough)));
        std::optional<TickFinderResult> found;
        for (const double multiplier : multipliers) {
            const double step = base * multiplier;
            const double count = std::ceil(range / step);
            if (count < minTicks || count > maxTicks || step < rough / 10.0) {
                continue;
            }
            const double lo = std::floor(dmin / step) * step;
            double hi = lo + (numTicks - 1) * step;
            if (dmax > hi) {
                hi = lo + std::ceil((dmax - lo) / step) * step;
            }
            if (!(lo <= dmin && hi >= dmax)) {
                continue;
            }
            const double score = range / (hi - lo) - std::abs(hi - lo - range) / range;
            if (!found || score > found->score) {
                found = TickFinderResult{lo, hi, step, score, numTicks, false};
            }
        }
        return found;
    }
};

// Widths above one pixel are not available in a forward-compatible core
// context; a width of zero or less draws nothing.
bool applyLineWidth(QOpenGLFunctions_3_3_Core& gl, float width) {
    if (!(width > 0.0f)) {
        return false;
    }
    gl.glLineWidth(std::min(width, 1.0f));
    return true;
}

}  // namespace

AxesObject::AxesObject(const Configs& configs, const SharedXData& sharedXData, AxesInputs& band,
                       BackendAxisSettings& xAxisSettings, BackendAxisSettings& yAxisSettings,
                       AxisTickLabels& tickLabels, ProgramRegistry& programs, QOpenGLFunctions_3_3_Core& gl)
    : configs(configs),
      sharedXData(sharedXData),
      band(band),
      xAxisSettings(xAxisSettings),
      yAxisSettings(yAxisSettings),
      tickLabels(tickLabels),
      gl(gl),
      axesProgram(programs.get(ProgramKind::AxisLines)),
      tickProgram(programs.get(ProgramKind::AxisTicks)),
      axesVao(gl),
      tickVao(gl),
      axesVbo(gl),
      tickVbo(gl) {
    setupPointBuffer(axesVao, axesVbo, kAxesVertices);
    setupPointBuffer(tickVao, tickVbo, tickVertices());
}

void AxesObject::setupPointBuffer(VertexArrayObject& vao, GlBuffer& vbo, std::span<const float> points) {
    vao.bind();
    vbo.uploadStatic(points);
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl.glEnableVertexAttribArray(0);
    vao.unBind();
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TickFinderResult AxesObject::tickFinder(double dmin, double dmax, int numTicks, int minTicks, int maxTicks) {
    const double range = dmax - dmin;
    if (!(range > 0.0) || !std::isfinite(range) || numTicks < 2) {
        std::cerr << "CRITCAL ERROR: Invalid input: dmax must be greater than dmin, and numTicks must be > 1"
                  << std::endl;
        std::exit(1);
    }
    const TickSearch search{dmin, dmax, numTicks, minTicks, maxTicks};
    if (const auto found = search.best(kRoundMultipliers)) {
        return *found;
    }
    if (const auto found = search.best(kWiderMultipliers)) {
        return *found;
    }
    // Bounds no round step can meet (equal or crossed bounds, or a range at
    // the precision of its values): split the range evenly instead.
    return {dmin, dmax, range / (numTicks - 1), 0.0, numTicks, true};
}

double AxesObject::roundToCandleWidth(double x) const {
    const double delta = band.view().xDelta;
    if (!(delta > 0.0)) {
        return 0.0;
    }
    // A whole number of points computed in floating point may land just below
    // itself; the tolerance keeps it from losing a point.
    return std::floor(x / delta + 1e-9) * delta;
}

void AxesObject::initXTicks(int numDatapoints) {
    const BandView view = band.view();
    const double delta = view.xDelta;
    const double width = view.width();
    if (numDatapoints <= 0 || !(delta > 0.0) || !(width > 0.0) || !std::isfinite(width)) {
        return;
    }
    xTickStart = configs.plotOptions.yAxisOnRight ? numDatapoints * delta : 0.0;
    // Never closer than one data point: a narrow view must not give a spacing of 0.
    xTickSpacing = std::max(delta, roundToCandleWidth(width / initialTickCount(xAxisSettings)));
}

void AxesObject::initYTicks() {
    const BandView view = band.view();
    const auto range = tickableRange(view.bottom, view.top);
    if (!range) {
        return;
    }
    const BackendAxisSettings settings = yTickBoundsForBand();
    const TickFinderResult found = tickFinder(range->first, range->second, initialTickCount(settings),
                                              settings.minNumTicks, settings.maxNumTicks);
    yTickStart = found.lowerBound;
    yTickSpacing = found.step;
}

TickAxis AxesObject::xTickAxis() const {
    return configs.plotOptions.yAxisOnRight ? TickAxis::XRight : TickAxis::XLeft;
}

int AxesObject::getNumTicksShown(TickAxis axis) const {
    const bool isY = axis == TickAxis::Y;
    if (!(isY ? hasYTicks() : hasXTicks())) {
        return 0;
    }
    const TickGrid grid = isY ? TickGrid{yTickStart, yTickSpacing} : TickGrid{xTickStart, xTickSpacing};
    return toTickCount(ticksShown(grid, tickRun(band.view(), axis)));
}

void AxesObject::updateXTicksPan() {
    if (hasXTicks()) {
        xTickStart = snappedStart(xTickStart, xTickSpacing, tickRun(band.view(), xTickAxis()));
    }
}

void AxesObject::updateYTicksPan() {
    if (hasYTicks()) {
        yTickStart = snappedStart(yTickStart, yTickSpacing, tickRun(band.view(), TickAxis::Y));
    }
}

void AxesObject::updateXTicksZoom() {
    if (!hasXTicks()) {
        return;
    }
    const double delta = band.view().xDelta;
    const BackendAxisSettings& settings = xAxisSettings;
    const TickGrid grid = fitSpacing(
        {xTickStart, xTickSpacing}, tickRun(band.view(), xTickAxis()), settings.minNumTicks,
        settings.maxNumTicks, [this](double spacing) { return roundToCandleWidth(2.0 * spacing); },
        // x ticks never get closer than one data point.
        [this, delta](double spacing) { return delta <= spacing / 2.0 ? roundToCandleWidth(spacing / 2.0) : 0.0; });
    xTickStart = grid.start;
    xTickSpacing = grid.spacing;
}

void AxesObject::updateYTicksZoom() {
    if (!hasYTicks()) {
        return;
    }
    const BackendAxisSettings settings = yTickBoundsForBand();
    const TickGrid grid =
        fitSpacing({yTickStart, yTickSpacing}, tickRun(band.view(), TickAxis::Y), settings.minNumTicks,
                   settings.maxNumTicks, [](double spacing) { return 2.0 * spacing; },
                   [](double spacing) { return spacing / 2.0; });
    yTickStart = grid.start;
    yTickSpacing = grid.spacing;
}

int AxesObject::ticksDrawn(const BackendAxisSettings& settings) const {
    return std::clamp(settings.maxNumTicks + kExtraTicksDrawn, 0, kTickCapacity);
}

int AxesObject::labelCount(TickAxis axis, const BackendAxisSettings& settings) const {
    return std::min(getNumTicksShown(axis), ticksDrawn(settings));
}

void AxesObject::drawAxes(const glm::mat4& transform, AxisLine toDraw) {
    const bool isX = toDraw == AxisLine::X;
    const BackendAxisSettings& settings = isX ? xAxisSettings : yAxisSettings;
    if (!applyLineWidth(gl, settings.axisLineWidth)) {
        return;
    }
    axesVao.bind();
    axesProgram.bind();
    axesProgram.setUniformMatrix4fc("axes_viewport_transform", transform);
    axesProgram.setUniform4f("lineColor", settings.axisColor);
    const GLint firstPoint = isX ? 2 : (configs.plotOptions.yAxisOnRight ? 4 : 0);
    gl.glDrawArrays(GL_LINES, firstPoint, 2);
    axesVao.unBind();
}

void AxesObject::drawXAxesAndTicks(const glm::mat4& transform) {
    updateXTicksPan();
    updateXTicksZoom();
    drawXTicks(transform);
}

void AxesObject::drawYAxesAndTicks(const glm::mat4& transform) {
    updateYTicksPan();
    updateYTicksZoom();
    drawYTicks(transform);
}

void AxesObject::drawXTicks(const glm::mat4& transform) {
    const BandView view = band.view();
    const double width = view.width();
    if (!hasXTicks() || !(width > 0.0)) {
        return;
    }
    const BackendAxisSettings& settings = xAxisSettings;
    const auto startPos = static_cast<float>(2.0 * (xTickStart - view.left) / width - 1.0);
    const auto tickDelta = static_cast<float>(2.0 * xTickSpacing / width);
    // With the y axis on the right the anchor is the rightmost tick and the
    // others lie to its left.
    const int startAtLowestIdx = configs.plotOptions.yAxisOnRight ? 0 : 1;
    drawTicksAndGridlines(transform, startPos, tickDelta, startAtLowestIdx, 1, -1.0f, settings);
    AxisTickLabels& labels = tickLabels;
    labels.xWriteTextToBuffer(xTickLabelTexts());
    labels.drawXTickLabels(transform, startPos, tickDelta, -1.0f - settings.tickHeight, startAtLowestIdx);
}

void AxesObject::drawYTicks(const glm::mat4& transform) {
    const BandView view = band.view();
    if (!hasYTicks() || !(view.height() > 0.0)) {
        return;
    }
    const BackendAxisSettings& settings = yAxisSettings;
    std::vector<float> positions;
    for (const double units : yTickUnits()) {
        positions.push_back(static_cast<float>(2.0 * view.yScale.shareOfUnits(units) - 1.0));
    }
    const float axisPos = configs.plotOptions.yAxisOnRight ? 1.0f : -1.0f;
    drawTicksAndGridlines(transform, 0.0f, 0.0f, 1, 0, axisPos, settings, positions);
    AxisTickLabels& labels = tickLabels;
    labels.yWriteTextToBuffer(yTickLabelTexts());
    // The labels start at the outer end of the ticks.
    labels.drawYTickLabels(transform, positions, axisPos + axisPos * settings.tickHeight * 0.5f);
}

std::vector<double> AxesObject::listedYTickValues() const {
    const BandView view = band.view();
    const BackendAxisSettings settings = yTickBoundsForBand();
    std::vector<double> values =
        view.yScale.rule().tickValues(view.bottom, view.top, settings.minNumTicks, settings.maxNumTicks);
    if (values.size() > static_cast<std::size_t>(kTickCapacity)) {
        values.resize(static_cast<std::size_t>(kTickCapacity));
    }
    return values;
}

std::vector<double> AxesObject::yTickUnits() const {
    const BandView view = band.view();
    std::vector<double> units;
    if (!view.yScale.rule().evenTicks()) {
        for (const double value : listedYTickValues()) {
            units.push_back(view.yScale.unitsOf(value));
        }
        return units;
    }
    const int count = ticksDrawn(yAxisSettings);
    for (int i = 0; i < count; ++i) {
        units.push_back(yTickStart + i * yTickSpacing);
    }
    return units;
}

void AxesObject::drawTicksAndGridlines(const glm::mat4& transform, float startPos, float tickDelta,
                                       int startAtLowestIdx, int isX, float axisPos,
                                       const BackendAxisSettings& settings, std::span<const float> listed) {
    tickVao.bind();
    tickProgram.bind();
    tickProgram.setUniformMatrix4fc("axes_viewport_transform", transform);
    // Ticks point away from the plotting area on either side of it.
    const bool flip = isX == 0 && configs.plotOptions.yAxisOnRight;
    tickProgram.setUniform1f("tickHeight", flip ? -settings.tickHeight : settings.tickHeight);
    tickProgram.setUniform1f("startPos", startPos);
    tickProgram.setUniform1f("tickDelta", tickDelta);
    tickProgram.setUniform1i("startAtLowestIdx", startAtLowestIdx);
    tickProgram.setUniform1i("isX", isX);
    tickProgram.setUniform1f("axisPos", axisPos);
    tickProgram.setUniform1i("positionsListed", listed.empty() ? 0 : 1);
    if (!listed.empty()) {
        tickProgram.setUniform1fv("listedPositions", listed);
    }
    const GLsizei points =
        2 * (listed.empty() ? ticksDrawn(settings) : std::min(static_cast<int>(listed.size()), kTickCapacity));
    if (settings.showGridlines && applyLineWidth(gl, settings.gridlineWidth)) {
        tickProgram.setUniform4f("lineColor", settings.gridlineColor);
        tickProgram.setUniform1i("isGridline", 1);
        gl.glDrawArrays(GL_LINES, 0, points);
    }
    if (settings.showTicks && applyLineWidth(gl, settings.tickLineWidth)) {
        tickProgram.setUniform4f("lineColor", settings.axisColor);
        tickProgram.setUniform1i("isGridline", 0);
        gl.glDrawArrays(GL_LINES, 0, points);
    }
    tickVao.unBind();
}

std::vector<std::string> AxesObject::xTickLabelTexts() const {
    const double delta = band.view().xDelta;
    if (!(delta > 0.0)) {
        return {};
    }
    const int count = labelCount(xTickAxis(), xAxisSettings);
    const int numDatapoints = band.view().numDatapoints;
    const double direction = configs.plotOptions.yAxisOnRight ? -1.0 : 1.0;
    std::vector<std::string> labels(static_cast<std::size_t>(count));
    std::vector<std::size_t> labelled;  // ticks on a data point
    std::vector<int> indices;           // and their data indices
    for (int i = 0; i < count; ++i) {
        const double index = std::round(direction * i * (xTickSpacing / delta) + xTickStart / delta);
        if (index >= 0.0 && index < numDatapoints) {
            labelled.push_back(static_cast<std::size_t>(i));
            indices.push_back(static_cast<int>(index));
        }
    }
    const AxisTickLabels& glyphs = tickLabels;
    const ViewportRect area = band.plotRect();
    const double tickSpacingPx = xTickSpacing / band.view().width() * area.width;
    const double firstTickNumber = std::round(xTickStart / xTickSpacing);
    if (const std::optional<TimeLabelUnit> unit = sharedXData.timeLabelUnit(indices)) {
        // A time label's text depends on the labelled tick to its left, so
        // which ticks keep a label is chosen first, from the widest text any
        // of them could read.
        int widest = 0;
        std::vector<int> widestOfTick;
        for (const int index : indices) {
            widestOfTick.push_back(0);
            for (const std::string& form : sharedXData.timeLabelForms(index, *unit)) {
                widestOfTick.back() = std::max(widestOfTick.back(), glyphs.xLabelWidth(form));
            }
            widest = std::max(widest, widestOfTick.back());
        }
        for (const std::size_t k : labelled) {
            labels[k] = "-";
        }
        const int stride = utils_xLabelStride(widest, glyphs.xLabelGap(), tickSpacingPx);
        utils_thinXLabels(labels, firstTickNumber, static_cast<int>(direction), stride);
        std::vector<std::size_t> kept;
        std::vector<int> keptIndices;
        // The leftmost label carries the context of the rest: one the plot's
        // edge would cut is left out, so that the next one carries it.
        const auto fitsInThePlot = [&](std::size_t k) {
            const double tickX = direction * static_cast<double>(labelled[k]) * xTickSpacing + xTickStart;
            const double centrePx = (tickX - band.view().left) / band.view().width() * area.width;
            const double halfWidth = 0.5 * widestOfTick[k];
            return centrePx - halfWidth >= 0.0 && centrePx + halfWidth <= area.width;
        };
        for (std::size_t k = 0; k < labelled.size(); ++k) {
            if (!labels[labelled[k]].empty() && fitsInThePlot(k)) {
                kept.push_back(labelled[k]);
                keptIndices.push_back(indices[k]);
            }
            labels[labelled[k]].clear();
        }
        const std::vector<std::string> texts = sharedXData.getXTickLabelDatetime(keptIndices, *unit);
        for (std::size_t k = 0; k < kept.size(); ++k) {
            labels[kept[k]] = k < texts.size() ? texts[k] : std::string{};
        }
        return labels;
    }
    if (sharedXData.getDateType() == SharedXData::kTimePointDates) {
        return labels;  // fewer than two ticks in the data: no span to choose a unit from
    }
    for (std::size_t k = 0; k < indices.size(); ++k) {
        labels[labelled[k]] = sharedXData.getXTickLabelStr(indices[k]);
    }
    // Labels wider than the tick spacing would run together: only every
    // stride-th tick keeps its label, measured with the glyphs they are drawn with.
    int widest = 0;
    for (const std::string& label : labels) {
        widest = std::max(widest, glyphs.xLabelWidth(label));
    }
    const int stride = utils_xLabelStride(widest, glyphs.xLabelGap(), tickSpacingPx);
    utils_thinXLabels(labels, firstTickNumber, static_cast<int>(direction), stride);
    return labels;
}

BackendAxisSettings AxesObject::yTickBoundsForBand() const {
    BackendAxisSettings settings = yAxisSettings;
    const int fit = yTicksThatFitBand(yBandPixels(), tickLabels.lineHeight());
    settings.maxNumTicks = std::min(settings.maxNumTicks, fit);
    settings.minNumTicks = std::min(settings.minNumTicks, settings.maxNumTicks);
    return settings;
}

double AxesObject::yBandPixels() const {
    return band.plotRect()
        .height;
}

double AxesObject::yLabelStartPixels() const {
    const double plotWidth = band.layout().plotWidth();
    // The labels start at the outer end of the ticks (see drawYTicks): half a
    // tick height of the plotting area's half width beyond the axis.
    return std::max(0.0, 0.25 * yAxisSettings.tickHeight * plotWidth);
}

int AxesObject::widestYLabel(const std::vector<std::string>& labels) const {
    int widest = 0;
    for (const std::string& label : labels) {
        widest = std::max(widest, tickLabels.yLabelWidth(label));
    }
    return widest;
}

int AxesObject::yLabelCount() const {
    if (!band.view().yScale.rule().evenTicks()) {
        return static_cast<int>(listedYTickValues().size());
    }
    return labelCount(TickAxis::Y, yAxisSettings);
}

bool AxesObject::yLabelsCompact(const std::vector<std::string>& fixedLabels, int count) const {
    // Large values too wide for the strip read compactly (92.4M) when that is
    // narrower; the strip grows for whatever still does not fit.
    const double room = band.layout().yStripWidth() - yLabelStartPixels() - kYLabelEndGapPx;
    const int widest = widestYLabel(fixedLabels);
    if (!(widest > room)) {
        return false;
    }
    const std::vector<std::string> compact = compactYTickLabels(yTickStart, yTickSpacing, count, kMaxDecimalPlaces);
    return !compact.empty() && widestYLabel(compact) < widest;
}

std::string AxesObject::yValueText(double value) const {
    const int decimals = yAxisSettings.tickLabelDecimalPlaces.value_or(kDefaultDecimalPlaces);
    const BandView view = band.view();
    const YScaleRule& rule = view.yScale.rule();
    if (rule.labelForm() == YLabelForm::percent) {
        // One decimal beyond the ticks': the value is seldom a round one.
        const int tickDecimals = yLabelDecimals(yTickSpacing, kPercentLabelDecimals, kMaxDecimalPlaces);
        return percentYValueLabel(view.yScale.unitsOf(value), tickDecimals + 1);
    }
    if (!rule.evenTicks()) {
        // The ticks are round; the value seldom is.
        return fixedYValueLabel(value, std::max(decimals, listedYTickDecimals(listedYTickValues(), kMaxDecimalPlaces)));
    }
    const int count = yLabelCount();
    const std::vector<std::string> fixed =
        fixedYTickLabels(yTickStart, yTickSpacing, count, decimals, kMaxDecimalPlaces);
    if (yLabelsCompact(fixed, count)) {
        return compactYValueLabel(value, yTickStart, yTickSpacing, count, kMaxDecimalPlaces);
    }
    return fixedYValueLabel(value, yTickDecimals(yTickStart, yTickSpacing, count, decimals, kMaxDecimalPlaces));
}

std::vector<std::string> AxesObject::yTickLabelsInScale(int count) const {
    const YScaleRule& rule = band.view().yScale.rule();
    if (!rule.evenTicks()) {
        return listedYTickLabels(listedYTickValues(), kMaxDecimalPlaces);
    }
    if (rule.labelForm() == YLabelForm::percent) {
        return percentYTickLabels(yTickStart, yTickSpacing, count, kMaxDecimalPlaces);
    }
    const int decimals = yAxisSettings.tickLabelDecimalPlaces.value_or(kDefaultDecimalPlaces);
    std::vector<std::string> labels = fixedYTickLabels(yTickStart, yTickSpacing, count, decimals, kMaxDecimalPlaces);
    if (yLabelsCompact(labels, count)) {
        labels = compactYTickLabels(yTickStart, yTickSpacing, count, kMaxDecimalPlaces);
    }
    return labels;
}

std::vector<std::string> AxesObject::yTickLabelTexts() const {
    const int count = yLabelCount();
    std::vector<std::string> labels = yTickLabelsInScale(count);
    // A label the band's edge would cut is left out: it would run into the
    // neighbouring band's labels.
    const BandView view = band.view();
    const double bandPixels = yBandPixels();
    const int lineHeight = tickLabels.lineHeight();
    if (bandPixels > 0.0 && view.height() > 0.0) {
        const std::vector<double> units = yTickUnits();
        // The newest value's tag hides whole labels, never half of one.
        const std::optional<std::pair<int, int>> covered = band.coveredYAxisRows();
        for (std::size_t i = 0; i < labels.size() && i < units.size(); ++i) {
            const double tickPixels = view.yScale.shareOfUnits(units[i]) * bandPixels;
            const bool underTag = covered && yLabelMeetsRows(tickPixels, lineHeight, covered->first, covered->second);
            if (!yLabelInsideBand(tickPixels, lineHeight, bandPixels) || underTag) {
                labels[i].clear();
            }
        }
    }
    return labels;
}

int AxesObject::yLabelStripWidthNeeded() {
    if (!band.hasPlots()) {
        return 0;
    }
    // The ticks of this frame, as drawing them will find them.
    updateYTicksPan();
    updateYTicksZoom();
    return stripWidthForInk(widestYLabel(yTickLabelTexts()));
}

int AxesObject::yLabelStripWidthFor(const std::string& label) const {
    return stripWidthForInk(tickLabels.yLabelWidth(label));
}

int AxesObject::stripWidthForInk(int inkWidth) const {
    return inkWidth == 0 ? 0 : static_cast<int>(std::ceil(yLabelStartPixels() + inkWidth + kYLabelEndGapPx));
}

void AxesObject::toggleGridlines() {
    BackendAxisSettings& x = xAxisSettings;
    BackendAxisSettings& y = yAxisSettings;
    x.showGridlines = !x.showGridlines;
    y.showGridlines = !y.showGridlines;
}
