/*
 * Turns a stored drawing into straight segments for the current view and answers price queries on
 * it. Anchors pass through the view's y scale and x spacing into view units, where each kind of
 * line yields one segment. A solid line is returned as it is, even where it runs past the view; a
 * dashed one is first clipped and then cut up by its length in pixels. The price query works from
 * the anchors alone and needs no view.
 */
#include "overlays/DrawingGeometry.h"

#include <algorithm>
#include <cmath>

#include "core/BandView.h"

namespace {

// A longer dashed line than the view holds is cut to the view first, so the
// number of dashes follows the screen, not the data.
std::optional<DrawnSegment> clipToView(DrawnSegment s, const BandView& view) {
    const double dx = s[2] - s[0];
    const double dy = s[3] - s[1];
    double t0 = 0.0;
    double t1 = 1.0;
    // Liang-Barsky against the view rectangle.
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    // Each q is the signed distance from the start point to one edge, negative when the start lies
    // outside it. With a view from x 0 to 10 and a line from -10 to 30, the left edge gives t =
    // -10 / -40 = 0.25 and the right one 20 / 40 = 0.5, which keeps x 0 to 10.
    const std::array<double, 4> q{s[0] - view.left, view.right - s[0], s[1] - view.bottom, view.top - s[1]};
    for (std::size_t i = 0; i < 4; ++i) {
        // The line runs parallel to this edge, so dividing would be by zero; it is either outside
        // the edge along its whole length or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return std::nullopt;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    // A line that only touches a corner ends with t0 equal to t1 and yields nothing.
    if (!(t0 < t1)) {
        return std::nullopt;
    }
    return DrawnSegment{s[0] + t0 * dx, s[1] + t0 * dy, s[0] + t1 * dx, s[1] + t1 * dy};
}

std::vector<DrawnSegment> dashesOf(const DrawnSegment& line, const BandView& view, double pixelRatio) {
    const std::optional<DrawnSegment> visible = clipToView(line, view);
    if (!visible) {
        return {};
    }
    const double plotHeightPixels = view.plotWidthPixels / view.aspectRatio;
    const double xPixels = ((*visible)[2] - (*visible)[0]) * view.plotWidthPixels / view.width();
    const double yPixels = ((*visible)[3] - (*visible)[1]) * plotHeightPixels / view.height();
    const double length = std::hypot(xPixels, yPixels);
    // Ratios below one count as one, so the period is at least 10 pixels and the count below stays
    // bounded by the clipped length.
    const double period = (kDashPixels + kDashGapPixels) * std::max(pixelRatio, 1.0);
    const double dashShare = kDashPixels / (kDashPixels + kDashGapPixels);
    // A line whose ends coincide passes the clip when inside the view and stops here, before the
    // divisions by length.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {};
    }
    std::vector<DrawnSegment> dashes;
    // Rounding up keeps a last partial period. At ratio 1, a 25 pixel line gives 3 dashes: 0 to 6,
    // 10 to 16, and 20 to 25, where the min cuts the end at 26.
    const auto count = static_cast<int>(std::ceil(length / period));
    for (int i = 0; i < count; ++i) {
        const double t0 = i * period / length;
        const double t1 = std::min(1.0, (i + dashShare) * period / length);
        const auto at = [&](double t, std::size_t axis) {
            return (*visible)[axis] + t * ((*visible)[axis + 2] - (*visible)[axis]);
        };
        dashes.push_back({at(t0, 0), at(t0, 1), at(t1, 0), at(t1, 1)});
    }
    return dashes;
}

bool finite(const DrawingAnchor& a) { return std::isfinite(a.index) && std::isfinite(a.price); }

}  // namespace

double utils_anchorX(double index, double xDelta) { return index * xDelta; }

double utils_indexOfX(double x, double xDelta) { return xDelta > 0.0 ? x / xDelta : 0.0; }

std::vector<DrawnSegment> utils_drawingSegments(const Drawing& drawing, const BandView& view, double pixelRatio) {
    // These values become divisors when dashes are measured. NaN fails the comparisons too, so it
    // also ends in an empty result.
    const bool viewHasSize = view.plotWidthPixels > 0.0 && view.aspectRatio > 0.0 && view.width() > 0.0 &&
                             view.height() > 0.0 && std::isfinite(view.width()) && std::isfinite(view.height());
    if (!viewHasSize) {
        return {};
    }
    DrawnSegment line{};
    // A trend line is straight in the axis's units: on a log axis it joins
    // its anchors at a constant rate of growth.
    const double fromY = view.yScale.unitsOf(drawing.from.price);
    const double toY = view.yScale.unitsOf(drawing.to.price);
    switch (drawing.kind) {
        case DrawingKind::PriceLine:
            // The anchor's index and the second anchor play no part in a price line, so only this
            // y has to be finite.
            if (!std::isfinite(fromY)) {
                return {};
            }
            line = {view.left, fromY, view.right, fromY};
            break;
        case DrawingKind::TrendLine:
            if (!finite(drawing.from) || !finite(drawing.to) || !std::isfinite(fromY) || !std::isfinite(toY)) {
                return {};
            }
            line = {utils_anchorX(drawing.from.index, view.xDelta), fromY, utils_anchorX(drawing.to.index, view.xDelta),
                    toY};
            break;
        case DrawingKind::Note:
            return {};
    }
    if (drawing.dashed) {
        return dashesOf(line, view, pixelRatio);
    }
    return {line};
}

std::optional<double> utils_drawingPriceAt(const Drawing& drawing, double index) {
    switch (drawing.kind) {
        case DrawingKind::PriceLine:
            return drawing.from.price;
        case DrawingKind::TrendLine: {
            const auto [x0, y0] = drawing.from;
            const auto [x1, y1] = drawing.to;
            // Between the ends whichever way the line was drawn; a vertical line has no single value.
            if (!(std::min(x0, x1) < index && index < std::max(x0, x1))) {
                return std::nullopt;
            }
            return y0 + (index - x0) * (y1 - y0) / (x1 - x0);
        }
        case DrawingKind::Note:
            return std::nullopt;
    }
    return std::nullopt;
}
