/*
 * Computes an indicator from the arrays of a source plot and draws its outputs as ordinary plots
 * of a band. Construction runs the series over the points already there, then adds one plot per
 * output and per guide level, noting each in drawn. Afterwards pointsAppended or newestChanged
 * reads the source again, brings the series up to date and passes the new values to the drawn
 * plots; uploadChanges then forwards the upload to them. The source must hold its new points
 * before either is called.
 */
#include "scene/LiveIndicator.h"

#include <algorithm>
#include <array>
#include <glm/vec4.hpp>

#include "plots/AreaPlot.h"
#include "plots/BarPlot.h"
#include "plots/CandlestickPlot.h"
#include "plots/GrowingPlot.h"
#include "plots/LinePlot.h"
#include "scene/LinkedSubplot.h"

namespace {

std::span<const float> spanOf(const StdPtrVector<float>& values) { return {values.data, values.size}; }

const glm::vec4 kBlue{0.16f, 0.50f, 0.73f, 1.0f};
const glm::vec4 kOrange{0.96f, 0.62f, 0.04f, 1.0f};
const glm::vec4 kPurple{0.56f, 0.27f, 0.68f, 1.0f};
// The guide and histogram greys stay out of kPalette, so colorFor never gives them to an
// indicator's main line.
const glm::vec4 kGuide{0.62f, 0.62f, 0.62f, 1.0f};
const glm::vec4 kHistogram{0.55f, 0.64f, 0.72f, 1.0f};
// A faint wash of the bands' colour between Bollinger's upper and lower lines,
// light enough that candles over it keep their colours.
constexpr float kBandFillAlpha = 0.25f;

// Each kind starts at its own colour; one a band's earlier indicator took
// (EMA 10 and EMA 30, SMA 20 and EMA 30) passes to the next free one, so the
// lines and their legend swatches tell apart.
const std::array<glm::vec4, 6> kPalette{kBlue,
                                        kOrange,
                                        kPurple,
                                        glm::vec4{0.85f, 0.20f, 0.55f, 1.0f},
                                        glm::vec4{0.75f, 0.22f, 0.17f, 1.0f},
                                        glm::vec4{0.0f, 0.59f, 0.53f, 1.0f}};

// An index into kPalette, where colorFor starts its search; kinds not named here start at blue.
std::size_t firstColorOf(IndicatorKind kind) {
    switch (kind) {
        case IndicatorKind::sma:
            return 1;
        case IndicatorKind::wma:
        case IndicatorKind::rsi:
            return 2;
        case IndicatorKind::vwap:
            return 3;
        case IndicatorKind::atr:
            return 4;
        default:
            return 0;
    }
}

// Tries the palette once round from the kind's own start: an SMA starts at 1 (orange), and with
// orange taken gets 2 (purple). When all six are taken, colours repeat, moved on by the number
// taken: 1 + 6 gives index 1 again, 1 + 7 gives 2.
glm::vec4 colorFor(IndicatorKind kind, const std::vector<glm::vec4>& taken) {
    const std::size_t first = firstColorOf(kind);
    for (std::size_t k = 0; k < kPalette.size(); ++k) {
        const glm::vec4& color = kPalette[(first + k) % kPalette.size()];
        if (std::find(taken.begin(), taken.end(), color) == taken.end()) {
            return color;
        }
    }
    return kPalette[(first + taken.size()) % kPalette.size()];
}

// Levels an oscillator is read against.
std::vector<float> guideLevels(IndicatorKind kind) {
    return kind == IndicatorKind::rsi ? std::vector<float>{30.0f, 70.0f} : std::vector<float>{};
}

BackendLineSettings lineIn(glm::vec4 color, bool thin = false) {
    const LineSettings defaults;
    return {color, defaults.width, defaults.miterLimit, thin};
}

}  // namespace

LiveIndicator::LiveIndicator(IndicatorKind kind, const IndicatorSettings& settings, const BasePlot& source,
                             const BasePlot* volume, LinkedSubplot& band, const std::vector<glm::vec4>& takenColors)
    : drawnIn(band), color(colorFor(kind, takenColors)), source(source), volume(volume), series(kind, settings) {
    // The series must be filled before the plots are added, since addOutput takes both their
    // length and their first values from it.
    series.extend(inputs());
    addPlots(kind, settings, band);
}

// The spans view the plots' own arrays, so they are fetched anew for each update and not kept, as
// growth may move the arrays. Candles give close, high and low; another source gives its y values
// as close. The reference casts throw std::bad_cast if such a source, or the volume plot, is not a
// OneValuePlot.
IndicatorInputs LiveIndicator::inputs() const {
    IndicatorInputs in;
    if (const auto* candles = dynamic_cast<const CandlestickPlot*>(&source)) {
        const CandlestickData& data = *candles->getPlotData();
        in.close = spanOf(data.getCloseVector());
        in.high = spanOf(data.getMaxVector());
        in.low = spanOf(data.getMinVector());
    } else {
        in.close = spanOf(dynamic_cast<const OneValuePlot&>(source).getPlotData()->getYData());
    }
    if (volume != nullptr) {
        in.volume = spanOf(dynamic_cast<const OneValuePlot&>(*volume).getPlotData()->getYData());
    }
    return in;
}

// The values stay with the indicator because the plot built on them keeps viewing them after
// addOutput has returned.
const std::vector<float>& LiveIndicator::keepInitial(std::vector<float> values) {
    initialValues.push_back(std::move(values));
    return initialValues.back();
}

// A negative output marks a guide line, which has the same level at each index; otherwise the
// series' result is narrowed to the float that plots take.
float LiveIndicator::valueAt(const Drawn& d, std::size_t i) const {
    return d.output < 0 ? d.level : static_cast<float>(series.output(d.output)[i]);
}

// Builds one plot over the points so far and records how to feed it later. An output of -1 draws
// the constant level instead of a series output.
template <typename Plot, typename Look>
Plot& LiveIndicator::addOutput(LinkedSubplot& band, int output, float level, const Look& look, std::string name) {
    // valueAt reads just the output and the level, so the plot can still be null here.
    const Drawn pending{nullptr, output, level};
    std::vector<float> values(series.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = valueAt(pending, i);
    }
    const std::vector<float>& kept = keepInitial(std::move(values));
    Plot* made = nullptr;
    BasePlot& plot = band.addPlot(std::nullopt, [&](const PlotContext& context) {
        auto built = std::make_unique<Plot>(look, context.gl, context.programs, kept.data(), kept.size());
        // addPlot returns a BasePlot, so the typed pointer is noted before ownership passes to the
        // band.
        made = built.get();
        return built;
    });
    plot.setDerivedName(std::move(name));
    drawn.push_back({plot.growingSeries(), output, level});
    return *made;
}

void LiveIndicator::addPlots(IndicatorKind kind, const IndicatorSettings& settings, LinkedSubplot& band) {
    const auto addLine = [&](int output, float level, BackendLineSettings look, std::string name) -> LinePlot& {
        return addOutput<LinePlot>(band, output, level, look, std::move(name));
    };
    if (kind == IndicatorKind::macd) {
        addLine(0, 0.0f, lineIn(color), indicatorOutputLabel(kind, settings, 0));
        addLine(1, 0.0f, lineIn(kOrange), indicatorOutputLabel(kind, settings, 1));
        const BackendBarSettings histogram{kHistogram, BarSettings{}.widthRatio, std::nullopt};
        addOutput<BarPlot>(band, 2, 0.0f, histogram, indicatorOutputLabel(kind, settings, 2));
        return;
    }
    // Opaque: the bands stay the same colour over whatever they cross.
    const glm::vec4 bandShade = 0.45f * color + 0.55f * glm::vec4(1.0f);
    if (kind == IndicatorKind::bollinger) {
        addLine(0, 0.0f, lineIn(color), indicatorOutputLabel(kind, settings, 0));
        const BackendAreaSettings upperLook{lineIn(bandShade), kBandFillAlpha, std::nullopt};
        AreaPlot& upper = addOutput<AreaPlot>(band, 1, 0.0f, upperLook, indicatorOutputLabel(kind, settings, 1));
        // The lower line is created first, as the argument, so the upper area has an existing plot
        // to fill towards.
        upper.fillTowards(addLine(2, 0.0f, lineIn(bandShade), indicatorOutputLabel(kind, settings, 2)));
        return;
    }
    // The first output takes the indicator's colour, and further ones the paler shade.
    for (int output = 0; output < series.outputCount(); ++output) {
        addLine(output, 0.0f, lineIn(output == 0 ? color : bandShade), indicatorOutputLabel(kind, settings, output));
    }
    for (float level : guideLevels(kind)) {
        addLine(-1, level, lineIn(kGuide, true), "");
    }
}

// The old size is read before the series grows, so just the new values are sent: going from 100
// points to 103 appends indices 100 to 102. Guide lines get their level as often, which keeps them
// as long as the outputs.
void LiveIndicator::pointsAppended() {
    const std::size_t first = series.size();
    series.extend(inputs());
    for (const Drawn& d : drawn) {
        LivePlotValues values;
        for (std::size_t i = first; i < series.size(); ++i) {
            values.y.push_back(valueAt(d, i));
        }
        d.plot->appendValues(values);
    }
}

// Recomputes the last point in place, leaving the length as it was. The series must have at least
// one point, since size() - 1 would wrap round on an empty one.
void LiveIndicator::newestChanged() {
    series.replaceNewest(inputs());
    for (const Drawn& d : drawn) {
        LivePlotValues values;
        values.y.push_back(valueAt(d, series.size() - 1));
        d.plot->setNewestValues(values);
    }
}

// Kept apart from the value changes, so several of them can be made before one upload from the
// earliest index touched.
void LiveIndicator::uploadChanges(int firstChanged) {
    for (const Drawn& d : drawn) {
        d.plot->uploadChanges(firstChanged);
    }
}
