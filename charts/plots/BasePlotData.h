#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <variant>

// The four prices of the candle under the mouse.
struct CandleValues {
    float open;
    float high;
    float low;
    float close;

    bool operator==(const CandleValues&) const = default;
};

// What the value popup shows for a plot: the candle's prices, one value, or
// nothing when the mouse is not near the plot.
using HoverValue = std::optional<std::variant<CandleValues, double>>;

// CPU side of a plot: views of the caller's arrays, the per-index bounds the
// y range is computed from, and the lookup of the value under the mouse.
class BasePlotData {
public:
    // xIndex: data index under the mouse; mouseY: y under the mouse; tolerance:
    // half-height of the acceptance band around the element; ignoreDistance:
    // answer whatever mouseY is; mouseX: x under the mouse, for kinds that
    // interpolate between points.
    virtual HoverValue getDataUnderMouse(int xIndex, double mouseY, double tolerance, bool ignoreDistance,
                                         std::optional<double> mouseX) const = 0;

    // Number of x positions, and the x distance between neighbours (1 / count).
    int numDatapoints = 0;
    double xDelta = 0.0;

protected:
    // Data objects live inside their plots and are never deleted through a base pointer.
    ~BasePlotData() = default;

    // Indices are ints throughout, so a longer series is seen only up to the
    // largest int. An empty series has no spacing: 0, never 1 / 0.
    static int indexCount(std::size_t length) { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }
    void setNumDatapoints(int count) {
        numDatapoints = count;
        xDelta = count > 0 ? 1.0 / count : 0.0;
    }

    // The hover acceptance test: mouseY strictly between low - tolerance and
    // high + tolerance. False for NaN anywhere.
    static bool withinBand(double mouseY, double low, double high, double tolerance) {
        return mouseY > low - tolerance && mouseY < high + tolerance;
    }
};
