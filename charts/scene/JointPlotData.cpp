#include "scene/JointPlotData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "plots/CandlestickPlot.h"
#include "plots/DrawSpan.h"

double JointPlotData::getDelta() const { return plots.empty() ? 0.0 : plots.front()->getPlotData()->xDelta; }

int JointPlotData::getNumDatapoints() const {
    return plots.empty() ? 0 : plots.front()->getPlotData()->numDatapoints;
}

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
    plots.push_back(std::move(plot));
    recomputeMinMax();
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
    const auto [firstMin, firstMax] = getMinMaxVector(plots.front());
    const int count = getNumDatapoints();
    if (plots.size() == 1) {
        // One plot: read its own arrays, copy nothing.
        minValues = firstMin;
        maxValues = firstMax;
    } else {
        minBuffer.resize(static_cast<std::size_t>(count));
        maxBuffer.resize(static_cast<std::size_t>(count));
        for (int i = firstChanged; i < count; ++i) {
            minBuffer[i] = firstMin[i];
            maxBuffer[i] = firstMax[i];
        }
        for (std::size_t p = 1; p < plots.size(); ++p) {
            plots[p]->widenBounds(minBuffer, maxBuffer, firstChanged);
        }
        minValues = {minBuffer.data(), minBuffer.size()};
        maxValues = {maxBuffer.data(), maxBuffer.size()};
    }
    extremes.update(minValues, maxValues, firstChanged);
    if (!plotExtremes.empty()) {
        updatePlotExtremes(firstChanged);
    }
    const auto [min, max] = extremes.minMax(0, count);
    const bool anyFinite = min <= max;
    dataMinY = anyFinite ? min : std::numeric_limits<double>::quiet_NaN();
    dataMaxY = anyFinite ? max : std::numeric_limits<double>::quiet_NaN();
}

std::pair<double, double> JointPlotData::getMinMaxInViewRange(double left, double right) const {
    const IndexRange visible = utils_pointsInView(left, right, getDelta(), getNumDatapoints());
    const auto [min, max] = extremes.minMax(visible.first, visible.first + visible.count);
    if (!(min <= max)) {
        return {0.0, 0.0};  // nothing or only gaps in view
    }
    return {max, min};
}

void JointPlotData::updatePlotExtremes(int firstChanged) const {
    if (plotExtremes.size() != plots.size()) {
        plotExtremes.assign(plots.size(), RangeExtremes{});
        firstChanged = 0;
    }
    for (std::size_t p = 0; p < plots.size(); ++p) {
        if (const std::optional<IndexBounds> bounds = plots[p]->indexBounds()) {
            plotExtremes[p].update(bounds->min, bounds->max, firstChanged);
        }
    }
}

std::pair<double, double> JointPlotData::plotMinMaxInViewRange(std::size_t plot, double left, double right) const {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (plot >= plots.size() || !plots[plot]->indexBounds()) {
        return {kNaN, kNaN};
    }
    if (plotExtremes.size() != plots.size()) {
        updatePlotExtremes(0);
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
    const double firstAtEdge = delta > 0.0 ? std::ceil(left / delta - 1e-9) : 0.0;
    const int begin = std::max(visible.first, static_cast<int>(std::clamp(firstAtEdge, 0.0, 2147483647.0)));
    std::vector<double> firstValues;
    firstValues.reserve(plots.size());
    for (const auto& plot : plots) {
        double first = std::numeric_limits<double>::quiet_NaN();
        if (plot->overlaysOtherPlots() && !firstValues.empty()) {
            first = firstValues.front();
        } else {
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
    for (std::size_t p = plots.size(); p-- > 0;) {
        BandView own = view;
        if (p < references.size()) {
            own.yScale = view.yScale.withReference(references[p]);
        }
        plots[p]->draw(ndcMatrix, own);
    }
}

void JointPlotData::cycleCandlestickPlotType() {
    for (const auto& plot : plots) {
        if (auto* candlestick = dynamic_cast<CandlestickPlot*>(plot.get())) {
            candlestick->cyclePlotType();
        }
    }
}
