#pragma once

#include <string>
#include <utility>
#include <vector>

#include "settings/PlotterSettings.h"
#include "core/YRangeFit.h"

// How the y tick labels of a scale read: plain numbers, or signed percents.
enum class YLabelForm { plain, percent };

// One way of spacing values on a band's y axis: the forward and inverse
// transform between a value and the axis units the band's view is measured
// in (its bottom, top, zoom and pan), the values it can show, where its
// ticks go and how its view is fitted to data. Three rules exist, one per
// YScale, chosen in utils_yScaleRule; everything else reads the rule through
// YAxisScale.
//
// Shaders follow the same rule through charts/shaders/shader_code/
// y_scale.glsl, which reads the kind from shaderKind().
class YScaleRule {
public:
    virtual ~YScaleRule() = default;

    // A value in axis units, NaN for a value the scale cannot show. reference
    // is the plot's first finite value in view; only a relative scale reads it.
    virtual double toUnits(double value, double reference) const = 0;
    virtual double fromUnits(double units, double reference) const = 0;
    // The span of data from min to max in axis units; a part the scale
    // cannot show is left out. NaN when nothing of it can be shown.
    virtual std::pair<double, double> unitsOfRange(double min, double max, double reference) const;
    // Whether the values of a plot are read relative to its reference.
    virtual bool relative() const { return false; }

    // A y limit the caller gives, in axis units; what the caller is told when
    // the scale cannot take it, empty when it can.
    virtual double limitToUnits(double limit) const { return toUnits(limit, 1.0); }
    virtual std::string limitRefusal(double limit) const;

    // The band's y range for data from minUnits to maxUnits (fitYRange).
    virtual YRange fit(double minUnits, double maxUnits, double margin) const;

    // true: the ticks are an even grid of axis units, kept steady over pans
    // and zooms by the axes. false: tickValues places them.
    virtual bool evenTicks() const { return true; }
    // Tick values, ascending, between the values at bottomUnits and topUnits.
    virtual std::vector<double> tickValues(double bottomUnits, double topUnits, int minTicks, int maxTicks) const;
    virtual YLabelForm labelForm() const { return YLabelForm::plain; }

    // The value of the shaders' yScaleKind uniform for this rule.
    virtual int shaderKind() const = 0;
};

const YScaleRule& utils_yScaleRule(YScale scale);

// Ticks of a log axis over [low, high] (both above 0): 1, 2 and 5 of each
// decade; only the decades (every n-th one) when those are more than
// maxTicks. Fewer than minTicks: every whole mantissa (1 to 9) of each decade
// if at most maxTicks of them; in a view too short for two ticks, even round
// steps of value (1, 2 or 5 times a power of ten), as a linear axis has them.
std::vector<double> utils_logTickValues(double low, double high, int minTicks, int maxTicks);
