#include "core/YScaleRule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A flat series on a log axis gets 1 % of its value above and below it, as on
// a linear one.
const double kLogFlatHalfHeight = std::log10(1.01);
// Below this height in decades a log range is shown as flat.
constexpr double kLogFlatDecades = 1e-9;
// A log view of data that reaches 0 or below shows this many decades under
// its highest value: there is no lowest value to show.
constexpr double kLogDecadesBelowNonPositive = 3.0;

class LinearRule : public YScaleRule {
public:
    double toUnits(double value, double /*reference*/) const override { return value; }
    double fromUnits(double units, double /*reference*/) const override { return units; }
    int shaderKind() const override { return 0; }
};

class LogRule : public YScaleRule {
public:
    double toUnits(double value, double /*reference*/) const override {
        return value > 0.0 ? std::log10(value) : kNaN;
    }
    double fromUnits(double units, double /*reference*/) const override { return std::pow(10.0, units); }
    std::pair<double, double> unitsOfRange(double min, double max, double /*reference*/) const override {
        if (!(max > 0.0)) {
            return {kNaN, kNaN};
        }
        const double top = std::log10(max);
        return {min > 0.0 ? std::log10(min) : top - kLogDecadesBelowNonPositive, top};
    }
    std::string limitRefusal(double limit) const override {
        // Limits reach the view as floats: one that rounds to 0 is refused too.
        if (limit > 0.0 && static_cast<float>(limit) > 0.0f) {
            return {};
        }
        return fmt::format("A log y axis shows only values above 0, so {} cannot be a y limit.", limit);
    }
    YRange fit(double minUnits, double maxUnits, double margin) const override {
        if (std::isfinite(minUnits) && std::isfinite(maxUnits) && !(maxUnits - minUnits > kLogFlatDecades)) {
            const double middle = minUnits / 2.0 + maxUnits / 2.0;
            return {middle - kLogFlatHalfHeight, middle + kLogFlatHalfHeight};
        }
        // Whole units are whole decades here: far too coarse for prices.
        return fitYRange(minUnits, maxUnits, margin > 0.0 ? margin : kYMarginFraction);
    }
    bool evenTicks() const override { return false; }
    std::vector<double> tickValues(double bottomUnits, double topUnits, int minTicks, int maxTicks) const override {
        return utils_logTickValues(std::pow(10.0, bottomUnits), std::pow(10.0, topUnits), minTicks, maxTicks);
    }
    int shaderKind() const override { return 1; }
};

class PercentRule : public YScaleRule {
public:
    // A negative reference counts from its size, so a rise reads as a rise.
    double toUnits(double value, double reference) const override {
        if (!std::isfinite(reference) || reference == 0.0) {
            return kNaN;
        }
        return (value - reference) / std::abs(reference) * 100.0;
    }
    double fromUnits(double units, double reference) const override {
        return reference + units / 100.0 * std::abs(reference);
    }
    bool relative() const override { return true; }
    double limitToUnits(double limit) const override { return limit; }
    YLabelForm labelForm() const override { return YLabelForm::percent; }
    int shaderKind() const override { return 2; }
};

// The count of multiples of step within [low, high].
double multiplesWithin(double low, double high, double step) {
    return std::floor(high / step) - std::ceil(low / step) + 1.0;
}

std::vector<double> multiplesOf(double low, double high, double step) {
    std::vector<double> ticks;
    for (double k = std::ceil(low / step); k * step <= high; k += 1.0) {
        ticks.push_back(k * step);
    }
    return ticks;
}

// Even round steps of value: the widest 1-2-5 step that gives minTicks.
std::vector<double> evenValueTicks(double low, double high, int minTicks, int maxTicks) {
    const double top = std::floor(std::log10(high - low));
    for (double exponent = top; exponent > top - 20.0; exponent -= 1.0) {
        for (const double multiplier : {5.0, 2.0, 1.0}) {
            const double step = multiplier * std::pow(10.0, exponent);
            const double count = multiplesWithin(low, high, step);
            if (count >= minTicks && count <= maxTicks) {
                return multiplesOf(low, high, step);
            }
        }
    }
    return {};
}

}  // namespace

std::pair<double, double> YScaleRule::unitsOfRange(double min, double max, double reference) const {
    return {toUnits(min, reference), toUnits(max, reference)};
}

std::string YScaleRule::limitRefusal(double /*limit*/) const { return {}; }

YRange YScaleRule::fit(double minUnits, double maxUnits, double margin) const {
    return fitYRange(minUnits, maxUnits, margin);
}

std::vector<double> YScaleRule::tickValues(double /*bottomUnits*/, double /*topUnits*/, int /*minTicks*/,
                                           int /*maxTicks*/) const {
    return {};
}

const YScaleRule& utils_yScaleRule(YScale scale) {
    static const LinearRule linear;
    static const LogRule log;
    static const PercentRule percent;
    switch (scale) {
        case YScale::log:
            return log;
        case YScale::percent:
            return percent;
        case YScale::linear:
            break;
    }
    return linear;
}

std::vector<double> utils_logTickValues(double low, double high, int minTicks, int maxTicks) {
    if (!(low > 0.0) || !(high > low) || !std::isfinite(high) || maxTicks < 1) {
        return {};
    }
    const double firstDecade = std::floor(std::log10(low));
    const double lastDecade = std::floor(std::log10(high));
    const auto mantissaTicks = [&](std::initializer_list<double> mantissas) {
        std::vector<double> ticks;
        for (double decade = firstDecade; decade <= lastDecade; decade += 1.0) {
            for (const double mantissa : mantissas) {
                // Read from its digits: 5 * 10^-2 is 0.05, not 0.05000000000000001.
                const double tick = std::stod(fmt::format("{}e{}", mantissa, decade));
                if (tick >= low && tick <= high) {
                    ticks.push_back(tick);
                }
            }
        }
        return ticks;
    };
    std::vector<double> ticks = mantissaTicks({1.0, 2.0, 5.0});
    if (static_cast<int>(ticks.size()) > maxTicks) {
        // Decades only, every n-th one when even those are too many.
        const double firstWhole = std::ceil(std::log10(low));
        const double every = std::max(1.0, std::ceil((lastDecade - firstWhole + 1.0) / maxTicks));
        ticks.clear();
        for (double decade = every * std::ceil(firstWhole / every); decade <= lastDecade; decade += every) {
            ticks.push_back(std::stod(fmt::format("1e{}", decade)));
        }
        return ticks;
    }
    // A view of a decade or two: every whole mantissa, if the band has room.
    if (static_cast<int>(ticks.size()) < minTicks) {
        std::vector<double> denser = mantissaTicks({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0});
        if (static_cast<int>(denser.size()) <= maxTicks) {
            ticks = std::move(denser);
        }
    }
    // A view too short for two of them: even round steps of value, as on a
    // linear axis. Otherwise too few ticks are better than ticks crowding at
    // the top of the band, as even steps of value do on a log axis.
    if (ticks.size() < 2) {
        std::vector<double> even = evenValueTicks(low, high, minTicks, maxTicks);
        if (even.size() > ticks.size()) {
            return even;
        }
    }
    return ticks;
}
