#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "settings/BackendSettings.h"
#include "core/YAxisScale.h"

class JointPlotData;

// A band's y scale as its settings choose it, with what the frame being drawn
// adds to it: the reference each plot's values are read against on a
// relative (percent) axis, its first value in view. The band takes the
// references once per frame, before it fits its view; the camera's fit, the
// axes, the plots and every read-out then map through scale().
class BandYScale {
public:
    BandYScale(const JointPlotData& plotData, const BackendAxisSettings& yAxisSettings);

    const YScaleRule& rule() const;
    // The references for a view from left to right; nothing to take on an
    // axis that is not relative.
    void takeReferences(double left, double right);
    const std::vector<double>& references() const { return plotReferences; }

    // The axis from bottom to top (axis units), reading the values of plot
    // `plot` (the band's first one by default).
    YAxisScale scale(double bottom, double top, std::size_t plot = 0) const;

    // (maximum, minimum) in axis units of the data shown between left and
    // right, each plot against its reference; NaN when nothing can be shown.
    std::pair<double, double> extremesBetween(double left, double right) const;
    // The same over all the data, each plot against its first value.
    std::pair<double, double> dataExtremes() const;

private:
    double referenceOf(std::size_t plot) const;

    const JointPlotData& plotData;
    const BackendAxisSettings& yAxisSettings;
    std::vector<double> plotReferences;
};
