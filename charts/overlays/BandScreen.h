#pragma once

#include <optional>
#include <vector>

#include "core/YAxisScale.h"
#include "overlays/DrawingSet.h"

// Where a band's plotting rectangle lies on the canvas, in widget pixels with
// y growing downwards, and the part of data space it shows: the mapping
// between drawings and the mouse.
struct BandScreen {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    // The view, x in data spacings, y in the units of the band's y scale,
    // whose rule and reference turn prices into those units.
    double viewLeft = 0.0;
    double viewRight = 1.0;
    double viewBottom = 0.0;
    double viewTop = 1.0;
    double xDelta = 0.0;
    YAxisScale yScale;

    bool valid() const;
    double xOfIndex(double index) const;
    double yOfPrice(double price) const;
    double indexAtX(double x) const;
    double priceAtY(double y) const;
};

// The part of a drawing the mouse is on: the whole of it, or one end of a
// trend line.
enum class DrawingPart { Whole, From, To };

struct DrawingHit {
    int id;
    DrawingPart part;

    bool operator==(const DrawingHit&) const = default;
};

// The drawing of the band nearest to (x, y) within tolerance pixels, newest
// first among equals; an end of a trend line before its body.
std::optional<DrawingHit> utils_hitDrawing(const std::vector<DrawingSet::Entry>& entries, int band,
                                           const BandScreen& screen, double x, double y, double tolerance);

// The drawing moved by a drag from the mouse's press to its position now:
// the whole by the travel, or only the end held.
Drawing utils_draggedDrawing(const Drawing& pressed, DrawingPart part, double indexTravel, double priceTravel);
