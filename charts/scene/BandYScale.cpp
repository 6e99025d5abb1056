/*
 * Turns raw plot extremes into axis units under the rule the settings name. A relative axis needs
 * a reference per plot: takeReferences() stores them for the frame and scale() reads them, while
 * the extremes functions work out their own for the range they are given.
 */
#include "scene/BandYScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/JointPlotData.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Widens (max, min) to take in another; NaN sides take nothing.
void widen(std::pair<double, double>& joint, std::pair<double, double> more) {
    // The negated comparison lets a finite value replace a NaN side: {NaN, NaN} widened by (3, -2)
    // becomes {3, -2}, and then by (NaN, -5) becomes {3, -5}.
    if (std::isfinite(more.first) && !(joint.first >= more.first)) {
        joint.first = more.first;
    }
    if (std::isfinite(more.second) && !(joint.second <= more.second)) {
        joint.second = more.second;
    }
}

}  // namespace

BandYScale::BandYScale(const JointPlotData& plotData, const BackendAxisSettings& yAxisSettings)
    : plotData(plotData), yAxisSettings(yAxisSettings) {}

const YScaleRule& BandYScale::rule() const { return utils_yScaleRule(yAxisSettings.scale); }

void BandYScale::takeReferences(double left, double right) {
    if (rule().relative()) {
        plotReferences = plotData.firstValuesInView(left, right);
    } else {
        plotReferences.clear();
    }
}

double BandYScale::referenceOf(std::size_t plot) const {
    // After a clear, or for a plot with no stored entry, the reference is 1.
    return plot < plotReferences.size() ? plotReferences[plot] : 1.0;
}

YAxisScale BandYScale::scale(double bottom, double top, std::size_t plot) const {
    return {rule(), bottom, top, referenceOf(plot)};
}

std::pair<double, double> BandYScale::extremesBetween(double left, double right) const {
    const YScaleRule& scaleRule = rule();
    if (!scaleRule.relative()) {
        // The data gives (max, min) but unitsOfRange takes and returns low before high, hence the
        // swaps.
        const auto [max, min] = plotData.getMinMaxInViewRange(left, right);
        const auto [low, high] = scaleRule.unitsOfRange(min, max, 1.0);
        return {high, low};
    }
    // Taken for this range rather than from plotReferences, which belong to the view last passed
    // to takeReferences().
    const std::vector<double> references = plotData.firstValuesInView(left, right);
    std::pair<double, double> joint{kNaN, kNaN};
    for (std::size_t p = 0; p < references.size(); ++p) {
        const auto [max, min] = plotData.plotMinMaxInViewRange(p, left, right);
        const auto [low, high] = scaleRule.unitsOfRange(min, max, references[p]);
        widen(joint, {high, low});
    }
    return joint;
}

std::pair<double, double> BandYScale::dataExtremes() const {
    if (!rule().relative()) {
        const auto [low, high] = rule().unitsOfRange(plotData.getDataMinY(), plotData.getDataMaxY(), 1.0);
        return {high, low};
    }
    return extremesBetween(0.0, plotData.getDataMaxX());
}
