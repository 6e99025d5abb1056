#pragma once

#include <optional>
#include <variant>

// The four prices of the candle under the mouse.
struct CandleValues {
    float open;
    float high;
    float low;
    float close;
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
};
