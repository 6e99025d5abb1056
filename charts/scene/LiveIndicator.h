#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "settings/PlotterSettings.h"
#include "indicators/IndicatorSeries.h"

class BasePlot;
class GrowingPlot;
class LinkedSubplot;

// An indicator a canvas computes from one of its plots and draws in a band
// with line and bar plots of its own, which follow the source's live points.
class LiveIndicator {
public:
    // The settings have been checked; the source is a candlestick plot when
    // the kind needs candles, and volume (vwap only) a plot of values. Both
    // stay alive as long as this indicator. Needs the canvas's GL context
    // current: adds the indicator's plots to band, in its kind's colour unless
    // one of takenColors (the band's earlier indicators') has it.
    LiveIndicator(IndicatorKind kind, const IndicatorSettings& settings, const BasePlot& source,
                  const BasePlot* volume, LinkedSubplot& band, const std::vector<glm::vec4>& takenColors);

    LiveIndicator(const LiveIndicator&) = delete;
    LiveIndicator& operator=(const LiveIndicator&) = delete;

    // The source grew: computes the new points and appends them to the plots.
    void pointsAppended();
    // The source's newest point changed.
    void newestChanged();
    // Brings the plots' GPU side up to date from firstChanged on.
    void uploadChanges(int firstChanged);

    const LinkedSubplot& band() const { return drawnIn; }
    // Its first output's colour.
    glm::vec4 mainColor() const { return color; }
    const IndicatorSeries& values() const { return series; }

private:
    // One plot of the indicator: an output, or a fixed guide level.
    struct Drawn {
        GrowingPlot* plot;
        int output;
        float level;
    };

    IndicatorInputs inputs() const;
    void addPlots(IndicatorKind kind, const IndicatorSettings& settings, LinkedSubplot& band);
    // A plot of one output (or, for a guide, of one level) added to band, of
    // the kind Plot built from Look, as the band's plot calls build them.
    template <typename Plot, typename Look>
    Plot& addOutput(LinkedSubplot& band, int output, float level, const Look& look, std::string name);
    const std::vector<float>& keepInitial(std::vector<float> values);
    float valueAt(const Drawn& drawn, std::size_t i) const;

    const LinkedSubplot& drawnIn;
    glm::vec4 color;
    const BasePlot& source;
    const BasePlot* volume;
    IndicatorSeries series;
    std::vector<Drawn> drawn;
    // What the plots view until their first live point makes them copy it.
    std::vector<std::vector<float>> initialValues;
};
