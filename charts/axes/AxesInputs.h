#pragma once

#include <optional>
#include <utility>

#include "core/BandView.h"
#include "core/CanvasLayout.h"
#include "core/ViewportRect.h"

// What a band's axes and tick labels read of their band. Asked whenever
// needed, never copied: the view moves, plots are added and the canvas is
// resized between calls.
class AxesInputs {
public:
    virtual ~AxesInputs() = default;

    // The band fits its view once per frame before the axes measure or draw
    // (LinkedSubplot::fitYScale), so the ticks and labels measured before
    // drawing are the ones drawn.
    virtual BandView view() const = 0;
    virtual bool hasPlots() const = 0;
    // The band's plotting rectangle, in device pixels.
    virtual ViewportRect plotRect() const = 0;
    // The canvas as laid out now, the y-axis strip as wide as its labels
    // have made it.
    virtual CanvasLayout layout() const = 0;
    // Rows of the band's y-axis strip, from its bottom (lowest and one past
    // the highest), that a box drawn over the tick labels covers: the
    // newest value's tag. A tick label reaching into them is left out.
    virtual std::optional<std::pair<int, int>> coveredYAxisRows() const { return std::nullopt; }
};
