/*
 * Turns y tick values into label texts in fixed, compact, percent and listed-value formats, and
 * works out how labels fit a band's height. For evenly spaced ticks, the number of decimals comes
 * from the spacing, the tick values are computed with rounding residue at zero removed, and each
 * is formatted with that shared number of decimals. The functions for single values take their
 * decimals or unit from the ticks, so that a value's label matches its axis. Nothing is kept
 * between calls. An empty result from the compact functions means that no unit applies.
 */
#include "axes/YTickLabelText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace {

// Spacings a hair below a power of ten must not earn an extra decimal.
constexpr double kLogTolerance = 1e-6;
constexpr int kExtraExactDecimals = 2;

struct CompactUnit {
    double size;
    const char* suffix;
};

// Must stay sorted from largest to smallest: the search takes the first unit the value reaches, so
// with K first, millions would be shown in thousands.
constexpr std::array kCompactUnits{CompactUnit{1e12, "T"}, CompactUnit{1e9, "B"}, CompactUnit{1e6, "M"},
                                   CompactUnit{1e3, "K"}};

// Decimals at which the spacing is at least one unit of the last digit: the
// texts of neighbouring ticks then always differ.
int decimalsForSpacing(double spacing) {
    // Written as a negated comparison so that NaN is caught along with zero and negative spacings.
    if (!(spacing > 0.0) || !std::isfinite(spacing)) {
        return 0;
    }
    // A spacing of 0.025 gives 1.6, rounded up to 2 decimals; a spacing of 5 gives -0.7, which
    // ends as 0.
    const double needed = std::ceil(-std::log10(spacing) - kLogTolerance);
    return needed > 0.0 ? static_cast<int>(std::min(needed, 1000.0)) : 0;
}

// Snaps to zero what is only rounding residue: -0.3 + 3 * 0.1 comes out near 5.6e-17, far below a
// billionth of the spacing, and would otherwise count as a non-zero tick.
double tickValue(double start, double spacing, int i) {
    const double value = start + i * spacing;
    return std::abs(value) < std::abs(spacing) * 1e-9 ? 0.0 : value;
}

// The unit the largest of the ticks picks; nothing below a thousand.
const CompactUnit* compactUnit(double start, double spacing, int count) {
    if (count <= 0) {
        return nullptr;
    }
    // The ticks are evenly spaced, so the largest magnitude is at one of the two ends. Ticks from
    // -2,500,000 to 1,000,000 give 2,500,000 and pick M.
    const double largest = std::max(std::abs(tickValue(start, spacing, 0)), std::abs(tickValue(start, spacing, count - 1)));
    const auto unit = std::find_if(kCompactUnits.begin(), kCompactUnits.end(),
                                   [largest](const CompactUnit& u) { return largest >= u.size; });
    // An infinite end would match the trillions, so it is refused here.
    if (unit == kCompactUnits.end() || !std::isfinite(largest)) {
        return nullptr;
    }
    return &*unit;
}

std::vector<std::string> fixedTexts(double start, double spacing, int count, int decimals) {
    std::vector<std::string> labels;
    // A negative count would turn into a huge size in the cast, hence the floor of 0.
    labels.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        labels.push_back(fmt::format("{:.{}f}", tickValue(start, spacing, i), decimals));
    }
    return labels;
}

// Zero carries neither unit nor decimals; 2,500,000 in M with one decimal reads "2.5M".
std::string compactText(double value, const CompactUnit& unit, int decimals) {
    return value == 0.0 ? std::string("0") : fmt::format("{:.{}f}{}", value / unit.size, decimals, unit.suffix);
}

}  // namespace

int yLabelDecimals(double spacing, int configuredDecimals, int maxDecimals) {
    int needed = decimalsForSpacing(spacing);
    // Up to two more make a spacing such as 0.025 or 0.0125 exact, so the
    // ticks read as the round numbers they are.
    for (int extra = 0; extra < kExtraExactDecimals; ++extra) {
        // For 0.025, 2 decimals give 2.5, which is not whole, and 3 give 25, which ends the loop.
        // For 0.0125 the steps are 1.25 and 12.5, so both extra decimals are used and the result
        // is 4.
        const double scaled = spacing * std::pow(10.0, needed);
        if (!std::isfinite(scaled) || std::abs(scaled - std::round(scaled)) <= scaled * kLogTolerance) {
            break;
        }
        ++needed;
    }
    // The cap wins over the configured decimals too. A negative cap counts as 0, which keeps the
    // bounds of the clamp in order.
    return std::clamp(std::max(configuredDecimals, needed), 0, std::max(0, maxDecimals));
}

int yTickDecimals(double start, double spacing, int count, int configuredDecimals, int maxDecimals) {
    const int configured = std::clamp(configuredDecimals, 0, std::max(0, maxDecimals));
    const std::vector<std::string> labels = fixedTexts(start, spacing, count, configured);
    // Comparing neighbours is enough, as evenly spaced ticks run in one direction. With one
    // configured decimal, spacing 0.025 from 0 gives "0.0" twice and moves on to 3 decimals, while
    // 0.5 keeps its one.
    const bool distinct = std::adjacent_find(labels.begin(), labels.end()) == labels.end();
    return distinct ? configured : yLabelDecimals(spacing, configuredDecimals, maxDecimals);
}

std::vector<std::string> fixedYTickLabels(double start, double spacing, int count, int configuredDecimals,
                                          int maxDecimals) {
    return fixedTexts(start, spacing, count, yTickDecimals(start, spacing, count, configuredDecimals, maxDecimals));
}

std::vector<std::string> compactYTickLabels(double start, double spacing, int count, int maxDecimals) {
    const CompactUnit* unit = compactUnit(start, spacing, count);
    if (unit == nullptr) {
        return {};
    }
    // The spacing is measured in the unit: 200,000 in M is 0.2, which needs one decimal, as in
    // "92.4M".
    const int decimals = yLabelDecimals(spacing / unit->size, 0, maxDecimals);
    std::vector<std::string> labels;
    // The count is positive here, because compactUnit returns null for anything less.
    labels.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        labels.push_back(compactText(tickValue(start, spacing, i), *unit, decimals));
    }
    return labels;
}

// The decimals must not be negative, as fmt throws on a negative precision.
std::string fixedYValueLabel(double value, int decimals) {
    // A value that rounds to zero reads "0.00", not "-0.00".
    const double shown = std::abs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
    return fmt::format("{:.{}f}", shown, decimals);
}

std::string compactYValueLabel(double value, double start, double spacing, int count, int maxDecimals) {
    const CompactUnit* unit = compactUnit(start, spacing, count);
    if (unit == nullptr) {
        return {};
    }
    // Ticks 200,000 apart in M have one decimal, so 92,440,000 reads "92.44M". The unit is that of
    // the ticks even for a smaller value: 950,000 on the same axis reads "0.95M".
    const int decimals = std::min(yLabelDecimals(spacing / unit->size, 0, maxDecimals) + 1, std::max(0, maxDecimals));
    return compactText(value, *unit, decimals);
}

std::vector<std::string> percentYTickLabels(double start, double spacing, int count, int maxDecimals) {
    // All ticks share these decimals: a spacing of 12.5 needs one, so the labels read "+12.5%" and
    // "+25.0%".
    const int decimals = yLabelDecimals(spacing, kPercentLabelDecimals, maxDecimals);
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        labels.push_back(percentYValueLabel(tickValue(start, spacing, i), decimals));
    }
    return labels;
}

std::string percentYValueLabel(double percent, int decimals) {
    if (!std::isfinite(percent)) {
        return {};
    }
    decimals = std::max(0, decimals);
    // No change at all has no sign, nor any decimals to show.
    if (std::abs(percent) < 0.5 * std::pow(10.0, -decimals)) {
        return "0%";
    }
    // The sign is written by hand and the magnitude formatted without it, so that gains show a
    // plus.
    return fmt::format("{}{:.{}f}%", percent > 0.0 ? "+" : "-", std::abs(percent), decimals);
}

int listedYTickDecimals(const std::vector<double>& values, int maxDecimals) {
    for (int decimals = 0; decimals < maxDecimals; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const bool exact = std::all_of(values.begin(), values.end(), [scale](double v) {
            const double scaled = v * scale;
            return !std::isfinite(scaled) || std::abs(scaled - std::round(scaled)) <= std::abs(scaled) * 1e-9;
        });
        if (exact) {
            return decimals;
        }
    }
    return std::max(0, maxDecimals);
}

std::vector<std::string> listedYTickLabels(const std::vector<double>& values, int maxDecimals) {
    const int decimals = listedYTickDecimals(values, maxDecimals);
    std::vector<std::string> labels;
    labels.reserve(values.size());
    for (const double value : values) {
        labels.push_back(fmt::format("{:.{}f}", value, decimals));
    }
    return labels;
}

// Touching an edge still counts as inside: a line of 11 pixels in a band of 100 fits for ticks
// from 5.5 to 94.5.
bool yLabelInsideBand(double tickPixels, int lineHeight, double bandPixels) {
    const double half = lineHeight / 2.0;
    return tickPixels - half >= 0.0 && tickPixels + half <= bandPixels;
}

// Touching is not meeting: a label 10 tall on tick 20 covers 15 to 25 and stays clear of rows that
// begin at 25.
bool yLabelMeetsRows(double tickPixels, int lineHeight, int lowRow, int highRow) {
    const double half = lineHeight / 2.0;
    return tickPixels + half > lowRow && tickPixels - half < highRow;
}

int yTicksThatFitBand(double bandPixels, int lineHeight) {
    if (lineHeight <= 0 || !(bandPixels > 0.0)) {
        // Without a usable line height or band height there is nothing to limit by, so the largest
        // int stands for no limit.
        return std::numeric_limits<int>::max();
    }
    // Ticks may sit on both edges, hence one more than the gaps: 100 pixels with lines of 10 hold
    // 5 gaps of 20, so 6 ticks.
    const double fit = std::floor(bandPixels / (2.0 * lineHeight)) + 1.0;
    // Compared before the cast, since converting a double beyond the range of int is undefined.
    return fit >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : std::max(2, static_cast<int>(fit));
}
