#pragma once

#include <glm/mat4x4.hpp>
#include <optional>

class CameraInputs;
class CanvasLayout;
class CanvasState;
class Configs;
struct BackendCameraSettings;

// The motion held keys ask of one axis for one step: back pans towards
// lower values (left, down), forward towards higher ones; zooming in shows
// less of the axis. Opposite motions held together are both applied.
struct HeldMotion {
    bool back = false;
    bool forward = false;
    bool zoomIn = false;
    bool zoomOut = false;

    bool any() const { return back || forward || zoomIn || zoomOut; }
};

// What moves a view at once rather than a step a frame: the first view
// again, and the zoom switch (zoom from the view's edge) pressed or released.
enum class ViewCommand { reset, zoomSwitchOn, zoomSwitchOff };

// The part of data space one band shows, and every rule by which keys, the
// wheel and drags move and scale it. x is in data-spacing units: point i of N
// sits at i / N. A band without plots shows the unit square and ignores input.
// It reads the band only through its inputs and settings, so the rules run
// and are tested without a canvas.
class Camera {
public:
    Camera(const Configs& configs, const CanvasState& state, const BackendCameraSettings& settings,
           const CameraInputs& inputs);

    // First view of a band: the newest data points next to the y axis, with
    // the room the settings ask for between the newest one and the axis; a
    // series shorter than the initial view is shown whole if they ask so.
    void setupView();
    void initXView();
    // Fits y to the data visible between left and right with the y scale's
    // fit rule (YScaleRule::fit) and the settings' margin.
    void setYLimitsFromView();
    // Once per frame, before anything reads the view: y follows the visible
    // data when the axis is pinned to it.
    void followData();
    // Puts each y edge the user bounded (in axis units) on its bound. An open side keeps its
    // edge unless the bounded edge passed it; then the view keeps its height.
    void showUserYLimits();
    // Orthographic projection of x in [0, view width] and y in [0, view
    // height]; shaders subtract `left` and `bottom` first, so large values
    // never meet the matrix. y is in the units of the band's y scale.
    glm::mat4 getNDCMatrix() const;
    // Room shown left of the first data point, and right of the newest one
    // after a reset and at the end of a pan or zoom.
    double getPadding() const;
    double getNewestRoom() const;
    void resetXAxis();
    // The band's series grew from oldCount to newCount points: a view that
    // showed the newest point moves on with it, keeping its width in points;
    // one the user panned back into history keeps showing the same points.
    void followGrowth(int oldCount, int newCount);
    void resetYAxis();

    // factor > 1 zooms in. anchorXProportion < 0 means no mouse position.
    void zoomX(double factor, double anchorX, double anchorXProportion);
    void zoomY(double factor, double anchorY);
    void panX(double proportion);
    void panY(double proportion, bool scaleByAspectRatio);
    void wheelScrollZoom(double delta, std::optional<double> xProportion, std::optional<double> yProportion);
    void storeViewClickPosition(double xProportion, double yProportion);
    void leftMouseMove(double dx, double dy, bool alsoY);
    void rightMouseMove(double dx, double dy, bool alsoY);
    // One step of held-key motion, a share of the view set by the keyboard
    // speeds; the y step pans in proportion to the band's aspect ratio.
    void stepX(const HeldMotion& motion);
    void stepY(const HeldMotion& motion);
    void fixZoomToEdge(bool keyPressed, bool mouseButtonHeld);
    void ensureZoomSwitchedModeOff();
    // A released zoom switch keeps its mode while the right button drags.
    void apply(ViewCommand command, bool rightButtonHeld);

    double getViewWidth() const { return right - left; }
    double getViewHeight() const { return top - bottom; }
    double getXValueUnderMouse(double xProportion) const;
    // In the units of the band's y scale.
    double getYValueUnderMouse(double yProportion) const;
    int tickIndexUnderMouse(double xProportion) const;
    // Width of the band's plotting rectangle in device pixels; 0 or less
    // before the canvas has a size.
    double getPlotWidthPixels() const;
    // Width over height of the band's plotting rectangle in device pixels.
    double getAspectRatio() const;

    double left = 0.0;
    double right = 1.0;
    double top = 1.0;
    double bottom = 0.0;
    double clickXProportion = 0.0;
    double clickXValue = 0.0;
    double clickYValue = 0.0;
    bool zoomSwitchedMode = false;
    bool zoomSwitchKeyHeld = false;

private:
    struct XBounds {
        double lo;
        double hi;
        double padLow;
        double padHigh;
    };

    CanvasLayout layout() const;
    bool hasData() const;
    double delta() const;
    XBounds xBounds() const;
    bool edgeAnchoredZoom() const;
    bool yClamped() const;
    // Restores the limits taken before a step when the step produced a
    // non-finite or empty view: a NaN stored here would never clear again.
    void keepFiniteOrRestore(double oldLeft, double oldRight, double oldBottom, double oldTop);

    const Configs& configs;
    const CanvasState& state;
    const BackendCameraSettings& settings;
    const CameraInputs& inputs;
};
