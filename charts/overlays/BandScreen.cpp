/*
 * Converts between a band's data coordinates and widget pixels, and uses that to find the drawing
 * under the mouse and to move it. Both axes are linear in view units; prices pass through yScale
 * on the way in and out. Hit testing projects each drawing's anchors to pixels and measures there,
 * so its tolerance means the same at any zoom. Dragging needs no screen, as its travel is already
 * in index and price.
 */
#include "overlays/BandScreen.h"

#include <algorithm>
#include <cmath>

bool BandScreen::valid() const {
    // Keeps the divisors of the four conversions non-zero, which they don't check themselves. A
    // NaN fails these comparisons too.
    return width > 0.0 && height > 0.0 && xDelta > 0.0 && viewRight > viewLeft && viewTop > viewBottom &&
           std::isfinite(viewRight - viewLeft) && std::isfinite(viewTop - viewBottom);
}

double BandScreen::xOfIndex(double index) const {
    // With left 10, width 200, a view from 0 to 4 and xDelta 0.5, index 2 lies at 1 in the view,
    // so at pixel 60.
    return left + (index * xDelta - viewLeft) / (viewRight - viewLeft) * width;
}

double BandScreen::yOfPrice(double price) const {
    // Measured down from viewTop, because pixel y grows downwards.
    return top + (viewTop - yScale.unitsOf(price)) / (viewTop - viewBottom) * height;
}

double BandScreen::indexAtX(double x) const {
    return (viewLeft + (x - left) / width * (viewRight - viewLeft)) / xDelta;
}

double BandScreen::priceAtY(double y) const {
    return yScale.valueOf(viewTop - (y - top) / height * (viewTop - viewBottom));
}

namespace {

double distanceToSegment(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double lengthSquared = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: for (0,0) to (10,0), the point (13,4) gives
    // t 1.3, cut to 1, and distance 5. A segment of no length is measured from its start.
    const double t = lengthSquared > 0.0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0, 1.0)
                                         : 0.0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

}  // namespace

std::optional<DrawingHit> utils_hitDrawing(const std::vector<DrawingSet::Entry>& entries, int band,
                                           const BandScreen& screen, double x, double y, double tolerance) {
    if (!screen.valid()) {
        return std::nullopt;
    }
    std::optional<DrawingHit> best;
    double bestDistance = tolerance;
    const auto consider = [&](int id, DrawingPart part, double distance) {
        // Equality lets a later entry win a tie and counts a distance of exactly the tolerance. A
        // NaN distance fails, so a drawing without a position is passed over.
        if (distance <= bestDistance) {
            best = DrawingHit{id, part};
            bestDistance = distance;
        }
    };
    for (const DrawingSet::Entry& entry : entries) {
        const Drawing& d = entry.drawing;
        if (d.band != band) {
            continue;
        }
        const double x0 = screen.xOfIndex(d.from.index);
        const double y0 = screen.yOfPrice(d.from.price);
        switch (d.kind) {
            case DrawingKind::PriceLine:
                if (x >= screen.left && x <= screen.left + screen.width) {
                    consider(entry.id, DrawingPart::Whole, std::abs(y - y0));
                }
                break;
            case DrawingKind::Note:
                consider(entry.id, DrawingPart::Whole, std::hypot(x - x0, y - y0));
                break;
            case DrawingKind::TrendLine: {
                const double x1 = screen.xOfIndex(d.to.index);
                const double y1 = screen.yOfPrice(d.to.price);
                const double toStart = std::hypot(x - x0, y - y0);
                const double toEnd = std::hypot(x - x1, y - y1);
                // Within reach of an end, the press takes the end rather than the
                // whole line, though the body runs closer still.
                DrawingPart part = DrawingPart::Whole;
                // With both ends in reach the nearer is taken, the start on a tie.
                if (toStart <= tolerance && toStart <= toEnd) {
                    part = DrawingPart::From;
                } else if (toEnd <= tolerance) {
                    part = DrawingPart::To;
                }
                // The part doesn't affect the ranking: drawings still compete by distance.
                consider(entry.id, part, std::min({distanceToSegment(x, y, x0, y0, x1, y1), toStart, toEnd}));
                break;
            }
        }
    }
    return best;
}

Drawing utils_draggedDrawing(const Drawing& pressed, DrawingPart part, double indexTravel, double priceTravel) {
    // Travel counts from the press, so it must be added to the drawing as pressed, not to an
    // earlier result.
    Drawing moved = pressed;
    const auto shift = [&](DrawingAnchor& anchor) {
        anchor.index += indexTravel;
        anchor.price += priceTravel;
    };
    switch (part) {
        case DrawingPart::Whole:
            shift(moved.from);
            shift(moved.to);
            break;
        case DrawingPart::From:
            shift(moved.from);
            break;
        case DrawingPart::To:
            shift(moved.to);
            break;
    }
    return moved;
}
