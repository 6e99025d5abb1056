#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "core/BandView.h"
#include "core/StdPtrVector.h"
#include "plots/BasePlotData.h"
#include "plots/PlotKind.h"

class GrowingMarkers;
class GrowingPlot;

// Views of a plot's lowest and highest value at each data index.
struct IndexBounds {
    const StdPtrVector<float>& min;
    const StdPtrVector<float>& max;
};

// The colours at the left and right ends of a plot's legend swatch.
struct SwatchColors {
    glm::vec4 left;
    glm::vec4 right;
};

// The value a point shows on the price axis, and the colour it is drawn in.
struct ValueMark {
    double value;
    glm::vec4 color;
};

// GPU side of a plot: programs, buffers and draw calls. Each kind owns its
// data object and creates its GL objects with the canvas's context current.
// What the band, its legend and the value popup need of a plot they ask
// here, whatever the kind.
class BasePlot {
public:
    virtual ~BasePlot() = default;

    // ndcMatrix maps x in [0, view width] and y in [0, view height] to clip
    // space; the view's left and bottom edges are subtracted before it.
    virtual void draw(const glm::mat4& ndcMatrix, const BandView& view) = 0;
    virtual const BasePlotData* getPlotData() const = 0;

    // The kind's name and live input (its class's kKind).
    virtual const PlotKind& kind() const = 0;

    // What live points change of the plot: its series of values or candles,
    // or its markers; none of either for a kind that takes no live input.
    // Whether the caller feeds it is derivedName's to say.
    virtual GrowingPlot* growingSeries() { return nullptr; }
    virtual GrowingMarkers* growingMarkers() { return nullptr; }

    // Steps the plot to its next way of drawing, for a kind that has several
    // (candlestick); the others stay as they are.
    virtual void cyclePlotType() {}

    // Markers laid over the band's other plots: they are never a band's first
    // plot, give it no point count and take no legend label.
    virtual bool overlaysOtherPlots() const { return false; }

    // The plot's share of the band's y range: views of its bounds at every
    // data index, none for a kind without values.
    virtual std::optional<IndexBounds> indexBounds() const { return std::nullopt; }
    // Lowers min and raises max at the indices from firstChanged on to take in
    // the plot's values there; by default its index bounds.
    virtual void widenBounds(std::span<float> min, std::span<float> max, int firstChanged) const;

    // The legend swatch's colours; none for a kind without colours.
    virtual std::optional<SwatchColors> legendSwatch() const { return std::nullopt; }

    // What the value popup shows with the mouse at (mouseX, mouseY) over data
    // index dataIndex (BasePlotData::getDataUnderMouse); by default the
    // value at the index, wherever the mouse lies across it.
    virtual HoverValue valueUnderMouse(int dataIndex, double mouseX, double mouseY, double tolerance,
                                       bool ignoreDistance) const;

    // The mark of the point at index, in [0, numDatapoints); nothing when the
    // point has no finite value or the plot's points are not the x axis's.
    virtual std::optional<ValueMark> valueMarkAt(int /*index*/) const { return std::nullopt; }

    // Plots the library computes from other plots (indicators) carry the name
    // they are shown under ("EMA 20"; empty for a guide line): they take no
    // live points and no legend label from the caller. Nothing for the
    // caller's own plots.
    const std::optional<std::string>& derivedName() const { return derived; }
    void setDerivedName(std::string name) { derived = std::move(name); }

private:
    std::optional<std::string> derived;

protected:
    // A NaN never replaces a number already there.
    static void widenAt(std::span<float> min, std::span<float> max, std::size_t i, float low, float high) {
        if (min[i] > low || std::isnan(min[i])) {
            min[i] = low;
        }
        if (high > max[i] || std::isnan(max[i])) {
            max[i] = high;
        }
    }
};
