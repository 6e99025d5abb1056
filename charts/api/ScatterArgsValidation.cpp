/*
 * Refuses a scatter call whose markers cannot be drawn as asked. checkScatterArgs looks at the
 * call alone, while checkScatterTarget sets it against the band and the x axis. Both take x as a
 * variant of data indices, date strings or time points and use std::visit to reach the kind it
 * holds. In the target check the kind of the dates is settled before a single date is looked up,
 * and the first value that fails ends the check.
 */
#include "api/ScatterArgsValidation.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "plots/MarkerShapes.h"
#include "scene/LinkedSubplot.h"
#include "core/SharedXData.h"
#include "core/TimePointLabels.h"

namespace {

std::size_t pointCount(const ScatterX& x) {
    return std::visit(
        [](const auto& values) -> std::size_t {
            // The indices carry their length in a field, while the date vectors sit behind a
            // wrapper and are reached through get(). With if constexpr, only the branch that fits
            // the type is compiled for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(values)>, StdPtrVector<int>>) {
                return values.size;
            } else {
                return values.get().size();
            }
        },
        x);
}

const char* kindName(int dateType) {
    switch (dateType) {
        case SharedXData::kStringDates:
            return "string";
        case SharedXData::kTimePointDates:
            return "timepoint";
        default:
            return "an index";
    }
}

void checkDateKind(const ScatterX& x, const SharedXData& xData) {
    if (x.index() == 0) {
        return;  // indices fit every kind of axis
    }
    const int axisKind = xData.getDateType();
    // Relies on the order of the alternatives in ScatterX: indices at 0, strings at 1, and what is
    // left is taken as time points. Reordering the variant means changing these numbers too.
    const bool strings = x.index() == 1;
    // Dates need an axis of exactly their own kind, so strings on an index axis fail as well:
    // "Currently it is an index, but string data was passed."
    if (axisKind == (strings ? SharedXData::kStringDates : SharedXData::kTimePointDates)) {
        return;
    }
    throw std::runtime_error(
        std::string("The x-axis data must always be string, index or chrono timepoint. Currently it is ") +
        kindName(axisKind) + ", but " + (strings ? "string" : "timepoint") + " data was passed.");
}

std::string position(std::size_t i) { return " at position " + std::to_string(i); }

void checkIndices(const StdPtrVector<int>& indices, int numDatapoints) {
    for (std::size_t i = 0; i < indices.size; ++i) {
        const int index = indices.data[i];
        // With 5 data points, 0 to 4 pass, while -1 and 5 throw.
        if (index < 0 || index >= numDatapoints) {
            throw std::invalid_argument("Scatter x index " + std::to_string(index) + position(i) +
                                        " is outside the data points 0 to " + std::to_string(numDatapoints - 1) +
                                        ".");
        }
    }
}

void checkDates(const std::vector<std::string>& dates, const SharedXData& xData) {
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (!xData.containsDate(dates[i])) {
            throw std::invalid_argument("Scatter x date \"" + dates[i] + "\"" + position(i) +
                                        " is not a date of the x axis.");
        }
    }
}

void checkDates(const std::vector<TimePoint>& dates, const SharedXData& xData) {
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (!xData.containsDate(dates[i])) {
            throw std::invalid_argument("Scatter x time point " + utils_timePointLabel(dates[i]) + position(i) +
                                        " is not a date of the x axis.");
        }
    }
}

}  // namespace

void checkScatterArgs(const ScatterX& x, std::size_t ySize, const ScatterSettings& settings) {
    const std::size_t xSize = pointCount(x);
    // Two empty inputs have equal lengths and pass.
    if (xSize != ySize) {
        throw std::invalid_argument("Scatter x and y must have the same length, but x has " + std::to_string(xSize) +
                                    " values and y has " + std::to_string(ySize) + ".");
    }
    if (!utils_isMarkerShape(settings.shape)) {
        throw std::invalid_argument(
            "Scatter shape must be 0 (circle), 1 (triangle up), 2 (triangle down) or 3 (cross), but it is " +
            std::to_string(settings.shape) + ".");
    }
}

void checkScatterTarget(const ScatterX& x, const LinkedSubplot& band, const SharedXData& xData) {
    // Runs before band.plots() is read below, so the index check takes its count from a band that
    // has plots.
    if (!band.hasPlots()) {
        throw std::runtime_error("`scatter` cannot be the first plot. It must be overlaid onto another plot.");
    }
    checkDateKind(x, xData);
    std::visit(
        [&](const auto& values) {
            if constexpr (std::is_same_v<std::decay_t<decltype(values)>, StdPtrVector<int>>) {
                checkIndices(values, band.plots().getNumDatapoints());
            } else {
                // The element type, string or time point, picks the checkDates overload.
                checkDates(values.get(), xData);
            }
        },
        x);
}
