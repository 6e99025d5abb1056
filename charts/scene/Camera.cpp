/*
 * Holds one band's visible rectangle and moves it for keys, wheel, drags and growing data. Input
 * handlers turn their motion into a factor or a share of the view and hand it to zoomX, zoomY,
 * panX or panY, which apply the bounds and then undo a step that left a non-finite or empty range.
 * In y mode 0 the vertical range is refitted by followData(), so x must be settled before y is
 * fitted. Drags with the right button zoom around the point saved by storeViewClickPosition(),
 * which has to be called first.
 */
#include "scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "settings/BackendSettings.h"
#include "settings/Configs.h"
#include "scene/CameraInputs.h"
#include "scene/CanvasState.h"
#include "scene/ViewGrowth.h"
#include "core/CanvasLayout.h"
#include "core/YAxisScale.h"

namespace {

// One zoom step never scales the view by more than this (either way): a
// fast wheel or a large speed setting would otherwise give factors near zero
// or below, which flip or collapse the view.
constexpr double kMaxZoomStep = 4.0;
// Longest right-drag movement applied in one call, measured in the units of dx and dy.
constexpr double kMaxRightDragStep = 50.0;

double saneZoomFactor(double factor) {
    if (!std::isfinite(factor)) {
        return 1.0;
    }
    return std::clamp(factor, 1.0 / kMaxZoomStep, kMaxZoomStep);
}

// The user's y bound is unset (NaN) or deliberately open (±max) on that side.
bool isOpenBound(double bound) {
    return !std::isfinite(bound) || bound == std::numeric_limits<double>::max() ||
           bound == std::numeric_limits<double>::lowest();
}

}  // namespace

Camera::Camera(const Configs& configs, const CanvasState& state, const BackendCameraSettings& settings,
               const CameraInputs& inputs)
    : configs(configs), state(state), settings(settings), inputs(inputs) {}

// zoomX and tickIndexUnderMouse divide by the spacing, so a zero or NaN spacing has to count as no
// data.
bool Camera::hasData() const { return inputs.pointCount() > 0 && inputs.spacing() > 0.0; }

double Camera::delta() const { return inputs.spacing(); }

double Camera::getPadding() const { return delta() * configs.xPaddingFactor; }

double Camera::getNewestRoom() const {
    return delta() * std::max(settings.newestRoomPoints, configs.xPaddingFactor);
}

Camera::XBounds Camera::xBounds() const {
    if (const auto& limits = state.xLimits()) {
        // Fixed limits get half a spacing of room on both sides, whatever the padding settings
        // say.
        return {limits->first, limits->second, 0.5 * delta(), 0.5 * delta()};
    }
    // The newest point sits at 1 - delta, not at 1: with 4 points spaced 0.25 apart it is at 0.75.
    return {0.0, 1.0 - delta(), getPadding(), getNewestRoom()};
}

// Mode 0 pins y to the visible data; in any other mode the user's bounds apply and y can be
// zoomed.
bool Camera::yClamped() const { return settings.yAxisMode != 0; }

void Camera::keepFiniteOrRestore(double oldLeft, double oldRight, double oldBottom, double oldTop) {
    // The axes are judged separately, so a bad y step does not undo a good x step. Callers that
    // change one axis pass the current limits of the other.
    const bool xValid = std::isfinite(left) && std::isfinite(right) && right > left;
    const bool yValid = std::isfinite(bottom) && std::isfinite(top) && top > bottom;
    if (!xValid) {
        left = oldLeft;
        right = oldRight;
    }
    if (!yValid) {
        bottom = oldBottom;
        top = oldTop;
    }
}

void Camera::setupView() {
    // x comes first because the y fit reads left and right.
    initXView();
    setYLimitsFromView();
}

void Camera::initXView() {
    if (!hasData()) {
        return;
    }
    // A band plotted after the caller fixed the x range joins the other
    // bands' view instead of starting its own.
    if (const auto& limits = state.xLimits()) {
        left = limits->first;
        right = limits->second;
        return;
    }
    if (settings.showShortSeriesWhole && inputs.pointCount() <= configs.numDatapointsInitialView) {
        resetXAxis();
        return;
    }
    // No room is added unless asked for: a series shorter than the view
    // leaves the far side of the view empty.
    const double width = configs.numDatapointsInitialView * delta();
    if (configs.plotOptions.yAxisOnRight) {
        // With 1000 points spaced 0.001 apart, an initial view of 100 points and room for 5, right
        // is 1.004 and left is 0.904.
        right = 1.0 - delta() + settings.newestRoomPoints * delta();
        left = right - width;
    } else {
        left = 0.0;
        right = width;
    }
}

void Camera::followGrowth(int oldCount, int newCount) {
    // Decided once, before right is overwritten, so that both edges move by the same rule.
    const bool follow = utils_showsNewest(right, oldCount);
    left = utils_xAfterGrowth(left, oldCount, newCount, follow);
    right = utils_xAfterGrowth(right, oldCount, newCount, follow);
    // The click anchor never follows the newest point, even when the view does, so a drag in
    // progress keeps its place in the data.
    clickXValue = utils_xAfterGrowth(clickXValue, oldCount, newCount, false);
}

void Camera::setYLimitsFromView() {
    if (!hasData()) {
        return;
    }
    // The pair is (maximum, minimum), while fitted() takes the minimum first. With nothing to show
    // the extremes are NaN; if the fit is then not a usable range, the old edges come back.
    const auto [max, min] = inputs.extremesBetween(left, right);
    const double oldBottom = bottom;
    const double oldTop = top;
    const YAxisScale fitted = YAxisScale::fitted(inputs.yRule(), min, max, settings.yFitMargin, 1.0);
    bottom = fitted.bottom();
    top = fitted.top();
    keepFiniteOrRestore(left, right, oldBottom, oldTop);
}

void Camera::showUserYLimits() {
    const bool hasMin = !isOpenBound(settings.yMin);
    const bool hasMax = !isOpenBound(settings.yMax);
    // Measured before either edge moves, since the correction below needs the old height.
    const double height = getViewHeight();
    if (hasMin) {
        bottom = settings.yMin;
    }
    if (hasMax) {
        top = settings.yMax;
    }
    // A view from 0 to 10 with yMin 20 and an open top first becomes 20 to 10, then 20 to 30. If
    // both bounds are set and crossed, yMin wins and top is moved off yMax.
    if (top <= bottom) {
        if (hasMin) {
            top = bottom + height;
        } else {
            bottom = top - height;
        }
    }
}

void Camera::followData() {
    if (settings.yAxisMode == 0) {
        setYLimitsFromView();
    }
}

glm::mat4 Camera::getNDCMatrix() const {
    // Subtracted in double: left and right as floats are coarser than a
    // narrow view of a long series is wide, and so are bottom and top than a
    // short view of large prices is tall.
    glm::mat4 m(0.0f);
    // Scale and offset together map 0 to -1 and the full width to 1: a width of 0.5 gives a scale
    // of 4, and 0.5 * 4 - 1 = 1.
    m[0][0] = static_cast<float>(2.0 / (right - left));
    m[1][1] = static_cast<float>(2.0 / (top - bottom));
    m[2][2] = -1.0f;
    m[3][0] = -1.0f;
    m[3][1] = -1.0f;
    m[3][3] = 1.0f;
    return m;
}

bool Camera::edgeAnchoredZoom() const {
    if (settings.zoomFromEdge) {
        return true;
    }
    if (settings.zoomFromEdgeToggle) {
        // The toggle setting inverts the switch: with it, zoom is from the edge until switched;
        // without it, only while switched.
        return !zoomSwitchedMode;
    }
    return zoomSwitchedMode;
}

void Camera::zoomX(double factor, double anchorX, double anchorXProportion) {
    if (!hasData()) {
        return;
    }
    factor = saneZoomFactor(factor);
    const double width = getViewWidth();
    if (factor > 1.0) {
        // A view already narrower than one spacing refuses to zoom in. Otherwise the factor is
        // capped: width 0.05, spacing 0.02 and factor 4 give 2.5, so the new width is 0.02.
        if (delta() > width) {
            return;
        }
        factor = std::min(factor, width / delta());  // never narrower than one data step
    }
    const double oldLeft = left;
    const double oldRight = right;
    const XBounds bounds = xBounds();
    const double newWidth = width / factor;

    if (edgeAnchoredZoom()) {
        // The edge beside the y axis stays still and the far one moves.
        if (configs.plotOptions.yAxisOnRight) {
            left = right - newWidth;
        } else {
            right = left + newWidth;
        }
    } else {
        const double t = 0.01 * (bounds.hi - bounds.lo);
        const bool atLow = left < bounds.lo + t;
        const bool atHigh = right + t > bounds.hi;
        bool keepRight;
        bool keepLeft;
        // Without a mouse position, an edge is held only when it alone is near its bound; if both
        // or neither are, the zoom is around anchorX.
        if (anchorXProportion < 0.0) {
            keepRight = atHigh && !atLow;
            keepLeft = atLow && !atHigh;
        } else {
            keepRight = anchorXProportion > 1.0 - t && atHigh;
            keepLeft = anchorXProportion < t && atLow;
        }
        if (keepRight) {
            left = right - newWidth;
        } else if (keepLeft) {
            right = left + newWidth;
        } else {
            // The anchor keeps its share of the view: 0 to 1 zoomed by 2 around 0.25 gives 0.125
            // to 0.625, where 0.25 is again a quarter of the way across.
            left = anchorX - (anchorX - left) / factor;
            right = anchorX + (right - anchorX) / factor;
        }
    }

    // Each edge is limited by itself, so the width can change here. An edge that passed the
    // opposite end of the data also returns to its own padded end.
    if (bounds.lo - bounds.padLow > left || left > bounds.hi) {
        left = bounds.lo - bounds.padLow;
    }
    if (right > bounds.hi + bounds.padHigh || bounds.lo > right) {
        right = bounds.hi + bounds.padHigh;
    }
    keepFiniteOrRestore(oldLeft, oldRight, bottom, top);
}

void Camera::zoomY(double factor, double anchorY) {
    // When y is pinned to the data, followData() would overwrite the result, so the zoom is
    // dropped.
    if (!hasData() || !yClamped()) {
        return;
    }
    factor = saneZoomFactor(factor);
    const double oldBottom = bottom;
    const double oldTop = top;
    top = anchorY + (top - anchorY) / factor;
    bottom = anchorY - (anchorY - bottom) / factor;
    // Each edge is held on its own; a NaN bound compares false and holds nothing.
    if (settings.yMin > bottom) {
        bottom = settings.yMin;
    }
    if (top > settings.yMax) {
        top = settings.yMax;
    }
    keepFiniteOrRestore(left, right, oldBottom, oldTop);
}

void Camera::panX(double proportion) {
    if (!hasData() || proportion == 0.0 || !std::isfinite(proportion)) {
        return;
    }
    const double oldLeft = left;
    const double oldRight = right;
    const double shift = proportion * getViewWidth();

    if (settings.zoomFromEdge) {
        // Only the far edge moves: the view widens or narrows around the
        // edge at the y axis, but never turns inside out.
        if (configs.plotOptions.yAxisOnRight) {
            // The limit of one spacing is applied last, so it wins over the floor of 0 when the
            // two conflict. A positive shift widens the view here and narrows it in the other
            // branch.
            left = std::min(std::max(left - shift, 0.0), right - delta());
        } else {
            right = std::max(std::max(right - shift, 0.0), left + delta());
        }
    } else {
        const XBounds bounds = xBounds();
        double move = shift;
        // A view already at or past its padded end is put back on it instead of moving on: with
        // the end at 1.0 and right at 1.02, the move is -0.02 whatever the shift. Both edges take
        // the same move, which keeps the width.
        if (shift > 0.0 && !(bounds.hi + bounds.padHigh > right)) {
            move = bounds.hi + bounds.padHigh - right;
        } else if (shift <= 0.0 && !(left > bounds.lo - bounds.padLow)) {
            move = bounds.lo - bounds.padLow - left;
        }
        left += move;
        right += move;
    }
    keepFiniteOrRestore(oldLeft, oldRight, bottom, top);
}

void Camera::panY(double proportion, bool scaleByAspectRatio) {
    if (!hasData() || !std::isfinite(proportion)) {
        return;
    }
    const double oldBottom = bottom;
    const double oldTop = top;
    const double height = getViewHeight();
    // Scaling by the aspect ratio makes equal proportions cover equal pixels on both axes: in a
    // plot of 800 by 400, 0.01 becomes 0.02 of the height, 8 pixels, the same as 0.01 of the
    // width.
    const double shift = proportion * height * (scaleByAspectRatio ? getAspectRatio() : 1.0);
    top += shift;
    bottom += shift;
    if (yClamped()) {
        // Unlike zoomY, a pan that meets a bound moves both edges and keeps the height: yMin 0
        // turns -2 to 8 into 0 to 10. NaN bounds compare false and stop nothing.
        if (settings.yMin > bottom) {
            bottom = settings.yMin;
            top = settings.yMin + height;
        } else if (top > settings.yMax) {
            top = settings.yMax;
            bottom = settings.yMax - height;
        }
    }
    keepFiniteOrRestore(left, right, oldBottom, oldTop);
}

CanvasLayout Camera::layout() const {
    const BandPixels pixels = inputs.pixels();
    return state.layout(pixels.windowWidth, pixels.windowHeight, pixels.pixelRatio);
}

double Camera::getPlotWidthPixels() const { return layout().plotWidth(); }

double Camera::getAspectRatio() const {
    const CanvasLayout canvas = layout();
    const double width = canvas.plotWidth();
    const double height = inputs.pixels().heightShare * canvas.plotHeight();
    // Written as negations so that NaN sizes are caught as well as zero and negative ones.
    if (!(width > 0.0) || !(height > 0.0)) {
        return 1.0;  // no plotting area yet
    }
    return width / height;
}

void Camera::wheelScrollZoom(double delta, std::optional<double> xProportion, std::optional<double> yProportion) {
    if (!hasData()) {
        return;
    }
    // The parameter delta hides the member function delta() in this function. Both axes share one
    // factor, each around the value under the pointer.
    const double factor = 1.0 + settings.wheelZoomSpeed * delta;
    if (xProportion) {
        zoomX(factor, getXValueUnderMouse(*xProportion), *xProportion);
    }
    if (yProportion && yClamped()) {
        zoomY(factor, getYValueUnderMouse(*yProportion));
    }
}

void Camera::storeViewClickPosition(double xProportion, double yProportion) {
    clickXProportion = xProportion;
    // Stored as data values, so the zoom stays around the clicked point while the edges move
    // during the drag.
    clickXValue = getXValueUnderMouse(xProportion);
    clickYValue = getYValueUnderMouse(yProportion);
}

void Camera::rightMouseMove(double dx, double dy, bool alsoY) {
    const double length = std::hypot(dx, dy);
    // Both parts shrink by the same ratio, which keeps the direction: (60, 80) has length 100 and
    // becomes (30, 40).
    if (length > kMaxRightDragStep) {
        dx *= kMaxRightDragStep / length;
        dy *= kMaxRightDragStep / length;
    }
    const double speed = settings.mouseZoomSpeed;
    zoomX(1.0 + dx * speed, clickXValue, clickXProportion);
    if (alsoY) {
        // The signs differ: at a positive speed, a positive dx zooms x in while a positive dy
        // zooms y out.
        zoomY(1.0 - dy * speed, clickYValue);
    }
}

void Camera::leftMouseMove(double dx, double dy, bool alsoY) {
    // The drag comes in logical pixels, the plotting width in device pixels:
    // a drag across the plotting columns pans the same share of the view at
    // any pixel ratio.
    const CanvasLayout canvas = layout();
    const double span = canvas.plotWidth();
    if (!(span > 0.0)) {
        return;
    }
    const double speed = settings.mousePanSpeed;
    // Negated so the data moves with the pointer: a drag to the right shows lower x values.
    panX(-canvas.toDevice(dx) * speed / span);
    if (alsoY) {
        // The aspect ratio over the width is one over the band's height, so 40 device pixels in a
        // plot of 800 by 400 give 40 * 2 / 800 = 0.1 at speed 1. panY gets false because the ratio
        // is already applied.
        panY(canvas.toDevice(dy) * speed * getAspectRatio() / span, false);
    }
}

void Camera::stepX(const HeldMotion& motion) {
    const double step = 0.01 * settings.keyboardPanSpeed;
    const double zoomStep = 0.01 * settings.keyboardZoomSpeed;
    if (motion.back) {
        panX(-step);
    }
    if (motion.forward) {
        panX(step);
    }
    // Taken after the pans, so a zoom in the same step is around the middle of the moved view. The
    // -1.0 below tells zoomX there is no mouse position.
    const double centre = (left + right) / 2.0;
    if (motion.zoomIn) {
        zoomX(1.0 + zoomStep, centre, -1.0);
    }
    if (motion.zoomOut) {
        zoomX(1.0 - zoomStep, centre, -1.0);
    }
}

void Camera::stepY(const HeldMotion& motion) {
    const double step = 0.01 * settings.keyboardPanSpeed;
    const double zoomStep = 0.01 * settings.keyboardZoomSpeed;
    if (motion.forward) {
        panY(step, true);
    }
    if (motion.back) {
        panY(-step, true);
    }
    // As in stepX, the centre is read after panning.
    const double centre = (top + bottom) / 2.0;
    if (motion.zoomIn) {
        zoomY(1.0 + zoomStep, centre);
    }
    if (motion.zoomOut) {
        zoomY(1.0 - zoomStep, centre);
    }
}

void Camera::fixZoomToEdge(bool keyPressed, bool mouseButtonHeld) {
    if (keyPressed) {
        zoomSwitchedMode = true;
        zoomSwitchKeyHeld = true;
        return;
    }
    zoomSwitchKeyHeld = false;
    // Releasing the key during a drag leaves the mode on, so the zoom does not change its anchor
    // midway; ensureZoomSwitchedModeOff() can clear it afterwards.
    if (!mouseButtonHeld) {
        zoomSwitchedMode = false;
    }
}

void Camera::apply(ViewCommand command, bool rightButtonHeld) {
    switch (command) {
        case ViewCommand::reset:
            resetXAxis();
            resetYAxis();
            break;
        case ViewCommand::zoomSwitchOn:
            fixZoomToEdge(true, rightButtonHeld);
            break;
        case ViewCommand::zoomSwitchOff:
            fixZoomToEdge(false, rightButtonHeld);
            break;
    }
}

void Camera::ensureZoomSwitchedModeOff() {
    // Clears only a mode that outlived its key; while the key is down the mode stays.
    if (zoomSwitchedMode && !zoomSwitchKeyHeld) {
        zoomSwitchedMode = false;
    }
}

void Camera::resetXAxis() {
    if (!hasData()) {
        return;
    }
    // With 100 points spaced 0.01 apart, padding for 2 points and newest room for 5, the view runs
    // from -0.02 to 1.04.
    left = -getPadding();
    right = 1.0 - delta() + getNewestRoom();
}

void Camera::resetYAxis() {
    if (!hasData()) {
        return;
    }
    const double oldBottom = bottom;
    const double oldTop = top;
    double newBottom = inputs.dataMinY();
    double newTop = inputs.dataMaxY();
    if (yClamped()) {
        // A side the user left open, or limits never computed, falls back to the data.
        if (!isOpenBound(settings.yMin)) {
            newBottom = settings.yMin;
        }
        if (!isOpenBound(settings.yMax)) {
            newTop = settings.yMax;
        }
    }
    bottom = newBottom;
    top = newTop;
    // Flat data has no height, so a single value of 5 is shown from 4 to 6. NaN limits compare
    // false here and are undone by the restore below.
    if (top <= bottom) {
        top += 1.0;
        bottom -= 1.0;
    }
    keepFiniteOrRestore(left, right, oldBottom, oldTop);
}

double Camera::getXValueUnderMouse(double xProportion) const { return left + xProportion * getViewWidth(); }

double Camera::getYValueUnderMouse(double yProportion) const {
    // Built from the edges alone: the result stays in axis units, so the band's rule is not
    // needed.
    return YAxisScale(bottom, top).unitsAtShare(yProportion);
}

int Camera::tickIndexUnderMouse(double xProportion) const {
    if (!hasData()) {
        return 0;
    }
    const double index = getXValueUnderMouse(xProportion) / delta();
    if (!(index > 0.0)) {
        return 0;  // also catches NaN
    }
    const int last = inputs.pointCount() - 1;
    // Compared before the cast, because converting a double too large for an int is undefined. The
    // result lies from 0 to the last index: x 0.504 at spacing 0.01 gives 50.4 and rounds to 50.
    if (index >= last) {
        return last;
    }
    return static_cast<int>(std::round(index));
}
