#pragma once

#include <QPoint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "scene/Camera.h"

// What a key does on a canvas. Held roles act for as long as the key is
// down (motion once a frame, or a mode other input reads); the rest are
// commands a press (or the release, for the zoom switch) hands the canvas.
enum class KeyRole {
    panXBack,
    panXForward,
    zoomXIn,
    zoomXOut,
    panYForward,
    panYBack,
    zoomYIn,
    zoomYOut,
    // Held: frames come as for motion, and nothing moves.
    repaintOnly,
    // Held: left clicks draw lines instead of panning.
    drawMode,
    // Held: the wheel zooms y in the band under the mouse instead of x.
    wheelZoomsY,
    // Held: a press on a drawn line's end point moves the line whole.
    drawingHandle,
    // Commands: every key press while the key is held repeats them.
    resetView,
    cyclePlotType,
    toggleGridlines,
    // Command on the press with Control, besides what the key does alone.
    cyclePopupPlot,
    // Commands on the key's own press and its release.
    zoomSwitch,
};

struct KeyBinding {
    int key;
    KeyRole role;
    bool withControl = false;
};

// Every key a canvas knows, in the order their commands run.
std::span<const KeyBinding> utils_keyBindings();

// What the canvas is to do after a key event.
enum class CanvasCommand { resetView, cyclePlotType, toggleGridlines, cyclePopupPlot, zoomSwitchOn, zoomSwitchOff };

// The commands that move every band's view (reset, the zoom switch); none
// for the others, which the canvas applies itself.
std::optional<ViewCommand> utils_viewCommandOf(CanvasCommand command);

// One frame's drag: how far the cursor went since the last frame, and
// whether the left button pans or the right one zooms.
struct DragStep {
    double dx = 0.0;
    double dy = 0.0;
    bool pan = true;
};

// The keys and buttons held on one canvas, and the commands their events
// turn into through the binding table. It knows no band and no GL: the
// canvas applies what it answers.
class CanvasInput {
public:
    // The commands a key press triggers, in the table's order.
    std::vector<CanvasCommand> keyPressed(int key, bool control);
    std::vector<CanvasCommand> keyReleased(int key);
    // Focus went elsewhere: whatever releases follow go there.
    void releaseEverything();

    bool held(KeyRole role) const;
    bool anyKeyHeld() const { return !heldKeys.empty(); }
    // A key whose holding asks for a frame every few milliseconds.
    bool motionKeyHeld() const;
    static bool isMotionKey(int key);
    // This frame's held-key motion of x (every band) and y (the band under
    // the mouse).
    HeldMotion xMotion() const;
    HeldMotion yMotion() const;

    void buttonPressed(Qt::MouseButton button);
    void buttonReleased(Qt::MouseButton button);
    bool leftHeld() const { return left; }
    bool rightHeld() const { return right; }
    bool dragging() const { return left || right; }
    // The cursor's travel since the last frame of the drag, a right drag's
    // capped; none without a held button. The first frame of a drag only
    // takes its bearings: it travels nowhere.
    std::optional<DragStep> dragStep(QPoint cursor);

private:
    std::set<int> heldKeys;
    bool left = false;
    bool right = false;
    std::optional<QPoint> lastCursor;
};
