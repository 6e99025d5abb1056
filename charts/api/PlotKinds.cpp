/*
 * Turns the public settings and values of each plot kind into a PlotFactory, which builds the plot
 * later, when it is called with a PlotContext. The settings are converted at once and captured by
 * value, while the captured values still point into the caller's arrays, so those arrays must live
 * until the factory has run. The kinds' names for error messages come from one list, filtered by
 * live input and joined into a phrase.
 */
#include "api/PlotKinds.h"

#include <array>
#include <fmt/format.h>
#include <stdexcept>
#include <vector>

#include "settings/ColorUtils.h"
#include "api/SettingsValidation.h"
#include "plots/AreaPlot.h"
#include "plots/BarPlot.h"
#include "plots/CandlestickPlot.h"
#include "plots/LinePlot.h"
#include "plots/ScatterPlot.h"

namespace {

// Every kind, in the order the library gained them: the order messages list them in.
constexpr std::array kKinds{&LinePlot::kKind, &BarPlot::kKind, &CandlestickPlot::kKind, &ScatterPlot::kKind,
                            &AreaPlot::kKind};

// Shared by the line and area kinds, so that both convert their line settings in the same way.
BackendLineSettings lineLook(const std::vector<float>& color, double width, double miterLimit, bool simpleLine) {
    return {utils_colorToGlmVec(color), width, miterLimit, simpleLine};
}

// Collects the names first and joins them afterwards, because the separator depends on which name
// is last. The result is empty when chosen accepts no kind.
template <typename Chosen>
std::string namesOf(Chosen chosen, std::string_view conjunction) {
    std::vector<std::string_view> names;
    for (const PlotKind* kind : kKinds) {
        if (chosen(*kind)) {
            names.push_back(kind->name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // For names a, b, c and "or", b gets a comma before it and c, at i = 2 of 3, gets " or
            // ", giving "a, b or c". Two names are joined by the conjunction alone.
            text += i + 1 == names.size() ? fmt::format(" {} ", conjunction) : ", ";
        }
        text += names[i];
    }
    return text;
}

}  // namespace

PlotFactory LineKind::factory(const Settings& settings, const Values& values) {
    const BackendLineSettings look = lineLook(settings.color, settings.width, settings.miterLimit, settings.simpleLine);
    // Captured by copy, since both parameters are references that may be gone when the factory
    // runs.
    return [look, values](const PlotContext& context) {
        return std::make_unique<LinePlot>(look, context.gl, context.programs, values.y, values.n);
    };
}

void BarKind::checkSettings(const Settings& settings) { checkBarSettings(settings); }

PlotFactory BarKind::factory(const Settings& settings, const Values& values) {
    const BackendBarSettings look{utils_colorToGlmVec(settings.color), settings.widthRatio, settings.minValue};
    return [look, values](const PlotContext& context) {
        return std::make_unique<BarPlot>(look, context.gl, context.programs, values.y, values.n);
    };
}

void CandlestickKind::checkValues(const Values& v) {
    // utils_pointCount reports nOpen for candles, so this equality is what makes that number hold
    // for all four arrays.
    if (v.nOpen != v.nHigh || v.nOpen != v.nLow || v.nOpen != v.nClose) {
        throw std::invalid_argument("Candlestick open, high, low, close vectors are not all the same size.");
    }
}

void CandlestickKind::checkSettings(const Settings& settings) { checkCandlestickSettings(settings); }

PlotFactory CandlestickKind::factory(const Settings& s, const Values& v) {
    // Filled by position, so the order must follow the fields of BackendCandlestickSettings;
    // swapping the up and down colours would still compile.
    const BackendCandlestickSettings look{s.candleWidthRatio, s.capWidthRatio,       utils_colorToGlmVec(s.upColor),
                                          utils_colorToGlmVec(s.downColor), s.mode, s.lineWidth,
                                          s.miterLimit,      s.simpleLine};
    return [look, v](const PlotContext& context) {
        return std::make_unique<CandlestickPlot>(look, context.gl, context.programs, v.open, v.nOpen, v.high, v.nHigh,
                                                 v.low, v.nLow, v.close, v.nClose);
    };
}

void AreaKind::checkSettings(const Settings& settings) { checkAreaSettings(settings); }

PlotFactory AreaKind::factory(const Settings& s, const Values& values) {
    // The test is for the presence of a base, not for its value: a base of 0 is passed on as 0,
    // and only a missing one becomes nullopt.
    const BackendAreaSettings look{lineLook(s.color, s.width, s.miterLimit, s.simpleLine),
                                   static_cast<float>(s.fillAlpha),
                                   s.base ? std::optional<float>(static_cast<float>(*s.base)) : std::nullopt};
    return [look, values](const PlotContext& context) {
        return std::make_unique<AreaPlot>(look, context.gl, context.programs, values.y, values.n);
    };
}

PlotFactory ScatterKind::factory(const Settings& s, const Values& values) {
    const BackendScatterSettings look{s.shape, utils_colorToGlmVec(s.color), s.fixedSize, s.markerSizeFixed,
                                      s.markerSizeFree};
    // Unlike the other factories here, this one also hands over the context's x data, because its
    // markers name their points by index or date.
    return [look, values](const PlotContext& context) {
        return std::make_unique<ScatterPlot>(look, context.xData, context.gl, context.programs, values.x, values.y,
                                             values.n);
    };
}

std::string utils_kindNames(LiveInput input, std::string_view conjunction) {
    return namesOf([input](const PlotKind& kind) { return kind.live == input; }, conjunction);
}

// Defined by exclusion: any kind in the list whose live input is not markers counts as fed.
std::string utils_fedKindNames(std::string_view conjunction) {
    return namesOf([](const PlotKind& kind) { return kind.live != LiveInput::markers; }, conjunction);
}
