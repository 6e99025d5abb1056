#pragma once

#include <glm/mat4x4.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "plots/BasePlot.h"
#include "scene/RangeExtremes.h"
#include "core/StdPtrVector.h"


// The plots of one band and their joint value range. Keeps, for each plot on
// the band's x axis, the extremes of its own bounds over blocks of indices
// (RangeExtremes), so the y range of the visible window costs a few reads per
// plot whatever the window's width, and no per-index copy of the bounds is
// made. Markers, which sit at indices of their own, are gathered into
// per-index bounds, kept only in a band that has markers.
class JointPlotData {
public:
    JointPlotData() = default;
    JointPlotData(const JointPlotData&) = delete;
    JointPlotData& operator=(const JointPlotData&) = delete;

    // Takes ownership. Every plot of a band but a scatter plot has the same
    // number of points, and a scatter plot is never the first; anything else
    // ends the process (public calls refuse it first).
    void addPlot(std::unique_ptr<BasePlot> plot);
    void recomputeMinMax();
    // The plots' points from firstChanged on were appended or changed: brings
    // the joint bounds and their block extremes up to date in
    // O(changed + log count) (plus one pass over the scatter points of a
    // scatter plot that never took live markers).
    void pointsChanged(int firstChanged);
    // (minimum view, maximum view) of one plot's data.
    std::pair<const StdPtrVector<float>&, const StdPtrVector<float>&> getMinMaxVector(
        const std::unique_ptr<BasePlot>& plot) const;
    // (maximum, minimum) of the finite values of the points from the one at
    // or left of `left` to the last one whose x is at most `right` (the newest
    // point on the right edge of the first view counts); (0, 0) when none is
    // visible.
    std::pair<double, double> getMinMaxInViewRange(double left, double right) const;

    // (maximum, minimum) of one plot's finite values in view, like
    // getMinMaxInViewRange; NaN for a plot without bounds (scatter markers)
    // or without a finite value in view.
    std::pair<double, double> plotMinMaxInViewRange(std::size_t plot, double left, double right) const;
    // The value of each plot's first point at or after the view's left edge
    // that has one (its value mark: a candle's close), up to the right edge;
    // NaN for a plot without one. Markers over the other plots take the first
    // plot's, as their points sit on it.
    std::vector<double> firstValuesInView(double left, double right) const;

    bool hasPlots() const { return !plots.empty(); }
    // x spacing and point count fixed by the band's first plot; 0 without plots.
    double getDelta() const;
    int getNumDatapoints() const;
    double getDataMinX() const { return 0.0; }
    double getDataMaxX() const;
    // Extent of all finite values; NaN when the band has none.
    double getDataMinY() const { return dataMinY; }
    double getDataMaxY() const { return dataMaxY; }

    // Last added first, so the band's main series ends up on top.
    // Plot i reads its values against references[i] (firstValuesInView) when
    // the view's scale is relative.
    void draw(const glm::mat4& ndcMatrix, const BandView& view, const std::vector<double>& references);
    // Steps every plot of the band that has several plot types (candlesticks)
    // to its next one.
    void cycleCandlestickPlotType();

    std::vector<std::unique_ptr<BasePlot>> plots;

private:
    // (min, max) of the finite values of every plot at indices [begin, end);
    // (+inf, -inf) when there is none.
    std::pair<float, float> minMax(int begin, int end) const;
    void updateMarkerBounds(int firstChanged);
    void updateDataRange();

    // One per plot, in the order of plots; a marker plot's stays empty.
    std::vector<RangeExtremes> plotExtremes;
    std::vector<float> markerMin;
    std::vector<float> markerMax;
    RangeExtremes markerExtremes;
    double dataMinY = 0.0;
    double dataMaxY = 0.0;
};
