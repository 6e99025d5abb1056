/*
 * Joins the plots of a band into one value range. Adding a plot or changing points refreshes block
 * extremes for each plot with bounds, shared per-index bounds for the markers, and then the range
 * of all data. The view queries turn x limits into a range of indices and read minima and maxima
 * from those stored extremes, so changed points must be reported through pointsChanged before they
 * are queried. Point count and spacing come from the first plot.
 */
#include "scene/JointPlotData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "plots/DrawSpan.h"

double JointPlotData::getDelta() const { return plots.empty() ? 0.0 : plots.front()->getPlotData()->xDelta; }

int JointPlotData::getNumDatapoints() const {
    return plots.empty() ? 0 : plots.front()->getPlotData()->numDatapoints;
}

// The last point, not the end of the axis: with 4 points spaced 0.25 apart the newest sits at
// 0.75.
double JointPlotData::getDataMaxX() const { return plots.empty() ? 0.0 : 1.0 - getDelta(); }

void JointPlotData::addPlot(std::unique_ptr<BasePlot> plot) {
    const bool scatter = plot->overlaysOtherPlots();
    // Markers have no point count or spacing of their own to give the band.
    if (plots.empty() && scatter) {
        std::cerr << "CRITICAL ERROR: first plot in m_plotVector cannot be a scatterlot." << std::endl;
        std::exit(1);
    }
    if (!plots.empty() && !scatter && plot->getPlotData()->numDatapoints != getNumDatapoints()) {
        std::cerr << "CRITICAL ERROR: The added plot has " << plot->getPlotData()->numDatapoints
                  << " datapoints, but all plots that are not scatterplots must have the same number of datapoints. "
                     "The current number of datapoints on theplot is "
                  << getNumDatapoints() << "." << std::endl;
        std::exit(1);
    }
    // Called for its exception alone. It throws before the plot is stored, so a refused first plot
    // leaves the band empty.
    if (plots.empty()) {
        // The band's first plot must have bounds: it gives the band its range.
        getMinMaxVector(plot);
    }
    plots.push_back(std::move(plot));
    // Every plot gets an entry, markers too, so that one index names the same plot in both
    // vectors.
    plotExtremes.emplace_back();
    // The plots added before are unchanged: only the new one is read.
    const BasePlot& added = *plots.back();
    if (added.overlaysOtherPlots()) {
        // All marker plots share one pair of bounds, and new markers may sit at any index, so the
        // bounds are gathered again from index 0.
        updateMarkerBounds(0);
    } else if (const std::optional<IndexBounds> bounds = added.indexBounds()) {
        plotExtremes.back().update(bounds->min, bounds->max, 0);
    }
    updateDataRange();
}

std::pair<const StdPtrVector<float>&, const StdPtrVector<float>&> JointPlotData::getMinMaxVector(
    const std::unique_ptr<BasePlot>& plot) const {
    if (const std::optional<IndexBounds> bounds = plot->indexBounds()) {
        return {bounds->min, bounds->max};
    }
    throw std::invalid_argument("Only OneValuePlot or FourValuePlot are valid types.");
}

void JointPlotData::recomputeMinMax() { pointsChanged(0); }

void JointPlotData::pointsChanged(int firstChanged) {
    // Throws before any extremes are touched if the first plot has no bounds. The band must have a
    // plot, as front() of an empty vector is undefined.
    getMinMaxVector(plots.front());
    bool markers = false;
    for (std::size_t p = 0; p < plots.size(); ++p) {
        if (plots[p]->overlaysOtherPlots()) {
            markers = true;
        } else if (const std::optional<IndexBounds> bounds = plots[p]->indexBounds()) {
            plotExtremes[p].update(bounds->min, bounds->max, firstChanged);
        }
    }
    // Once after the loop, since one update gathers the markers of all marker plots.
    if (markers) {
        updateMarkerBounds(firstChanged);
    }
    updateDataRange();
}

void JointPlotData::updateMarkerBounds(int firstChanged) {
    const auto count = static_cast<std::size_t>(getNumDatapoints());
    // Taken before the resize: entries beyond the old size were never filled, so the refill may
    // not start later than there. With 100 entries and firstChanged 120 it starts at 100; for the
    // first marker plot the arrays are empty and it starts at 0.
    const auto from = std::min(static_cast<std::size_t>(std::max(firstChanged, 0)), markerMin.size());
    // Marks an index without markers, so that it adds nothing to the finite extremes.
    constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
    markerMin.resize(count);
    markerMax.resize(count);
    std::fill(markerMin.begin() + static_cast<std::ptrdiff_t>(from), markerMin.end(), kNoValue);
    std::fill(markerMax.begin() + static_cast<std::ptrdiff_t>(from), markerMax.end(), kNoValue);
    for (const auto& plot : plots) {
        if (plot->overlaysOtherPlots()) {
            plot->widenBounds(markerMin, markerMax, static_cast<int>(from));
        }
    }
    markerExtremes.update({markerMin.data(), markerMin.size()}, {markerMax.data(), markerMax.size()},
                          static_cast<int>(from));
}

void JointPlotData::updateDataRange() {
    const auto [min, max] = minMax(0, getNumDatapoints());
    // minMax starts from an inverted pair of infinities, so min stays above max when no finite
    // value was found.
    const bool anyFinite = min <= max;
    dataMinY = anyFinite ? min : std::numeric_limits<double>::quiet_NaN();
    dataMaxY = anyFinite ? max : std::numeric_limits<double>::quiet_NaN();
}

std::pair<float, float> JointPlotData::minMax(int begin, int end) const {
    float min = std::numeric_limits<float>::infinity();
    float max = -std::numeric_limits<float>::infinity();
    const auto take = [&](const RangeExtremes& extremes) {
        const auto [low, high] = extremes.minMax(begin, end);
        min = std::min(min, low);
        max = std::max(max, high);
    };
    for (const RangeExtremes& extremes : plotExtremes) {
        take(extremes);
    }
    take(markerExtremes);
    return {min, max};
}

std::pair<double, double> JointPlotData::getMinMaxInViewRange(double left, double right) const {
    const IndexRange visible = utils_pointsInView(left, right, getDelta(), getNumDatapoints());
    const auto [min, max] = minMax(visible.first, visible.first + visible.count);
    // Written as a negation so that a NaN on either side also counts as nothing in view.
    if (!(min <= max)) {
        return {0.0, 0.0};  // nothing or only gaps in view
    }
    // Maximum first, the reverse of what minMax returns.
    return {max, min};
}

std::pair<double, double> JointPlotData::plotMinMaxInViewRange(std::size_t plot, double left, double right) const {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // The index is checked first, so that plots is never read past its end.
    if (plot >= plots.size() || !plots[plot]->indexBounds()) {
        return {kNaN, kNaN};
    }
    const IndexRange visible = utils_pointsInView(left, right, getDelta(), getNumDatapoints());
    const auto [min, max] = plotExtremes[plot].minMax(visible.first, visible.first + visible.count);
    if (!(min <= max)) {
        return {kNaN, kNaN};
    }
    return {max, min};
}

std::vector<double> JointPlotData::firstValuesInView(double left, double right) const {
    const IndexRange visible = utils_pointsInView(left, right, getDelta(), getNumDatapoints());
    // A point the left edge cuts through is not yet in view.
    const double delta = getDelta();
    // With a spacing of 0.25, a left edge of 0.6 gives 2.4 and so point 3, while 0.5 gives point
    // 2. The small subtraction keeps point 2 when rounding makes the quotient a hair more than 2.
    const double firstAtEdge = delta > 0.0 ? std::ceil(left / delta - 1e-9) : 0.0;
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined.
    const int begin = std::max(visible.first, static_cast<int>(std::clamp(firstAtEdge, 0.0, 2147483647.0)));
    std::vector<double> firstValues;
    firstValues.reserve(plots.size());
    for (const auto& plot : plots) {
        double first = std::numeric_limits<double>::quiet_NaN();
        if (plot->overlaysOtherPlots() && !firstValues.empty()) {
            first = firstValues.front();
        } else {
            // Stops at the first point with a mark; if the view holds only gaps for this plot, the
            // NaN stays.
            for (int i = begin; i < visible.first + visible.count; ++i) {
                if (const std::optional<ValueMark> mark = plot->valueMarkAt(i)) {
                    first = mark->value;
                    break;
                }
            }
        }
        firstValues.push_back(first);
    }
    return firstValues;
}

void JointPlotData::draw(const glm::mat4& ndcMatrix, const BandView& view, const std::vector<double>& references) {
    // The test comes before the decrement, so the unsigned index ends after 0 without wrapping:
    // three plots are drawn as 2, 1, 0.
    for (std::size_t p = plots.size(); p-- > 0;) {
        BandView own = view;
        // The references may be fewer than the plots; a plot without one is drawn on the band's
        // scale as it is.
        if (p < references.size()) {
            own.yScale = view.yScale.withReference(references[p]);
        }
        plots[p]->draw(ndcMatrix, own);
    }
}

void JointPlotData::cycleCandlestickPlotType() {
    for (const auto& plot : plots) {
        plot->cyclePlotType();
    }
}
