#pragma once

#include <glm/vec4.hpp>
#include <string>

// Where a drawing is pinned to the data: x as a data point index (between two
// points, or beyond the last for a line into the future) and y as a price in
// the band's y units. Indices rather than view units, so that appended points
// leave a drawing on its candles.
struct DrawingAnchor {
    double index = 0.0;
    double price = 0.0;

    bool operator==(const DrawingAnchor&) const = default;
};

enum class DrawingKind { PriceLine, TrendLine, Note };

// One thing the user or the caller placed over a band's data.
struct Drawing {
    DrawingKind kind = DrawingKind::TrendLine;
    // The band it belongs to, counted from the top.
    int band = 0;
    // A trend line runs from `from` to `to`; a price line uses the price of
    // `from` alone; a note sits at `from`.
    DrawingAnchor from;
    DrawingAnchor to;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    // Line thickness, in the units of the hand-drawn lines' width.
    double width = 0.25;
    bool dashed = false;
    // A price line's label on the y axis, or a note's text.
    std::string text;
    // Points of a note's text.
    int fontSize = 10;

    bool operator==(const Drawing& other) const {
        return kind == other.kind && band == other.band && from == other.from && to == other.to &&
               color == other.color && width == other.width && dashed == other.dashed && text == other.text &&
               fontSize == other.fontSize;
    }
};
