#include "scene/JointPlotData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "plots/CandlestickPlot.h"
#include "plots/DrawSpan.h"
#include "plots/FourValuePlot.h"
#include "plots/OneValuePlot.h"
#include "plots/ScatterPlot.h"

double JointPlotData::getDelta() const { return plots.empty() ? 0.0 : plots.front()->getPlotData()->xDelta; }

int JointPlotData::getNumDatapoints() const {
    return plots.empty() ? 0 : plots.front()->getPlotData()->numDatapoints;
}

double JointPlotData::getDataMaxX() const { return plots.empty() ? 0.0 : 1.0 - getDelta(); }

void JointPlotData::addPlot(std::unique_ptr<BasePlot> plot) {
    const bool scatter = dynamic_cast<const ScatterPlot*>(plot.get()) != nullptr;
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
    if (const auto* oneValue = dynamic_cast<const OneValuePlot*>(plot.get())) {
        const OneValueData* data = oneValue->getPlotData();
        return {data->getMinVector(), data->getMaxVector()};
    }
    if (const auto* fourValue = dynamic_cast<const FourValuePlot*>(plot.get())) {
        const FourValueData* data = fourValue->getPlotData();
        return {data->getMinVector(), data->getMaxVector()};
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
            if (const auto* scatter = dynamic_cast<const ScatterPlot*>(plots[p].get())) {
                mergeScatterPoints(*scatter->getPlotData(), firstChanged);
                continue;
            }
            const auto [min, max] = getMinMaxVector(plots[p]);
            for (int i = firstChanged; i < count; ++i) {
                // A NaN of a later plot never replaces a number already there.
                if (minBuffer[i] > min[i] || std::isnan(minBuffer[i])) {
                    minBuffer[i] = min[i];
                }
                if (max[i] > maxBuffer[i] || std::isnan(maxBuffer[i])) {
                    maxBuffer[i] = max[i];
                }
            }
        }
        minValues = {minBuffer.data(), minBuffer.size()};
        maxValues = {maxBuffer.data(), maxBuffer.size()};
    }
    extremes.update(minValues, maxValues, firstChanged);
    const auto [min, max] = extremes.minMax(0, count);
    const bool anyFinite = min <= max;
    dataMinY = anyFinite ? min : std::numeric_limits<double>::quiet_NaN();
    dataMaxY = anyFinite ? max : std::numeric_limits<double>::quiet_NaN();
}

void JointPlotData::mergeScatterPoints(const ScatterplotData& points, int firstChanged) {
    const StdPtrVector<int>& indices = points.getXIndices();
    const StdPtrVector<float>& values = points.getYData();
    for (std::size_t j = points.firstPointFrom(firstChanged); j < indices.size; ++j) {
        const int k = indices.data[j];
        // The public calls refuse such points; one that got here has no bound to raise.
        if (k < firstChanged || static_cast<std::size_t>(k) >= minBuffer.size()) {
            continue;
        }
        const float v = values.data[j];
        if (minBuffer[k] > v || std::isnan(minBuffer[k])) {
            minBuffer[k] = v;
        }
        if (v > maxBuffer[k] || std::isnan(maxBuffer[k])) {
            maxBuffer[k] = v;
        }
    }
}

std::pair<double, double> JointPlotData::getMinMaxInViewRange(double left, double right) const {
    const IndexRange visible = utils_pointsInView(left, right, getDelta(), getNumDatapoints());
    const auto [min, max] = extremes.minMax(visible.first, visible.first + visible.count);
    if (!(min <= max)) {
        return {0.0, 0.0};  // nothing or only gaps in view
    }
    return {max, min};
}

void JointPlotData::draw(glm::mat4& ndcMatrix, Camera& camera) {
    for (auto plot = plots.rbegin(); plot != plots.rend(); ++plot) {
        (*plot)->draw(ndcMatrix, camera);
    }
}

void JointPlotData::cycleCandlestickPlotType() {
    for (const auto& plot : plots) {
        if (auto* candlestick = dynamic_cast<CandlestickPlot*>(plot.get())) {
            candlestick->cyclePlotType();
        }
    }
}
