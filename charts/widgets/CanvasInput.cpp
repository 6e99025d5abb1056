/*
 * Turns a canvas's key and button events into held state, one-off commands and per-frame motion,
 * all through one binding table. The press and release handlers update the set of held keys and
 * the two button flags; held, the motion queries and dragStep are answered from that state.
 * Several keys may serve one role and one key several roles, because roles are looked up through
 * the table. A release that never arrives would leave its key or button down, so the state has to
 * be cleared when focus is lost.
 */
#include "widgets/CanvasInput.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Cursor travel a right drag may apply in one frame: a stalled frame must not
// turn into one huge zoom.
constexpr double kMaxRightDragPerFrame = 145.0;

// S stands here twice: alone it is a held pan key, and its row with Control adds the popup command
// on the press. The rows' order is also the order in which one press's commands come out.
constexpr std::array kBindings{
    KeyBinding{Qt::Key_A, KeyRole::panXBack},
    KeyBinding{Qt::Key_D, KeyRole::panXForward},
    KeyBinding{Qt::Key_Z, KeyRole::zoomXIn},
    KeyBinding{Qt::Key_C, KeyRole::zoomXOut},
    KeyBinding{Qt::Key_W, KeyRole::panYForward},
    KeyBinding{Qt::Key_S, KeyRole::panYBack},
    KeyBinding{Qt::Key_Q, KeyRole::zoomYIn},
    KeyBinding{Qt::Key_E, KeyRole::zoomYOut},
    KeyBinding{Qt::Key_X, KeyRole::repaintOnly},
    KeyBinding{Qt::Key_M, KeyRole::drawMode},
    KeyBinding{Qt::Key_Shift, KeyRole::wheelZoomsY},
    KeyBinding{Qt::Key_H, KeyRole::drawingHandle},
    KeyBinding{Qt::Key_R, KeyRole::resetView},
    KeyBinding{Qt::Key_Enter, KeyRole::cyclePlotType},
    KeyBinding{Qt::Key_Return, KeyRole::cyclePlotType},
    KeyBinding{Qt::Key_G, KeyRole::toggleGridlines},
    KeyBinding{Qt::Key_Control, KeyRole::zoomSwitch},
    KeyBinding{Qt::Key_S, KeyRole::cyclePopupPlot, true},
};

// Rests on the order of the enumerators: the motion roles are declared first and repaintOnly last
// among them, so a role inserted among them counts as motion.
bool isMotion(KeyRole role) { return role <= KeyRole::repaintOnly; }

// Roles whose command every press repeats while their key is held.
bool repeatsWhileHeld(KeyRole role) {
    return role == KeyRole::resetView || role == KeyRole::cyclePlotType || role == KeyRole::toggleGridlines;
}

// Roles without a case of their own come out as cyclePopupPlot, so keyPressed asks
// repeatsWhileHeld first.
CanvasCommand commandOf(KeyRole role) {
    switch (role) {
        case KeyRole::resetView:
            return CanvasCommand::resetView;
        case KeyRole::cyclePlotType:
            return CanvasCommand::cyclePlotType;
        case KeyRole::toggleGridlines:
            return CanvasCommand::toggleGridlines;
        default:
            return CanvasCommand::cyclePopupPlot;
    }
}

}  // namespace

std::span<const KeyBinding> utils_keyBindings() { return kBindings; }

std::optional<ViewCommand> utils_viewCommandOf(CanvasCommand command) {
    switch (command) {
        case CanvasCommand::resetView:
            return ViewCommand::reset;
        case CanvasCommand::zoomSwitchOn:
            return ViewCommand::zoomSwitchOn;
        case CanvasCommand::zoomSwitchOff:
            return ViewCommand::zoomSwitchOff;
        default:
            return std::nullopt;
    }
}

// With G held, a press of R answers resetView and then toggleGridlines: the table's order, not the
// order of the presses.
std::vector<CanvasCommand> CanvasInput::keyPressed(int key, bool control) {
    // Inserted whatever the modifiers, so S pressed with Control also counts as held for panYBack.
    heldKeys.insert(key);
    std::vector<CanvasCommand> commands;
    // The held state, not the event's key: an auto-repeated press of any key
    // repeats these while theirs is held.
    for (const KeyBinding& binding : kBindings) {
        // Looking at the last command alone is enough to keep Enter and Return, held together,
        // from cycling the plot type twice: their rows are neighbours.
        if (repeatsWhileHeld(binding.role) && heldKeys.contains(binding.key) &&
            (commands.empty() || commands.back() != commandOf(binding.role))) {
            commands.push_back(commandOf(binding.role));
        }
    }
    for (const KeyBinding& binding : kBindings) {
        if (binding.key != key) {
            continue;
        }
        if (binding.role == KeyRole::zoomSwitch) {
            commands.push_back(CanvasCommand::zoomSwitchOn);
        }
        if (binding.role == KeyRole::cyclePopupPlot && control) {
            commands.push_back(CanvasCommand::cyclePopupPlot);
        }
    }
    return commands;
}

std::vector<CanvasCommand> CanvasInput::keyReleased(int key) {
    // The set holds a key once however often auto-repeat pressed it, so a single release clears
    // it.
    heldKeys.erase(key);
    const bool zoomSwitch = std::any_of(kBindings.begin(), kBindings.end(), [key](const KeyBinding& binding) {
        return binding.key == key && binding.role == KeyRole::zoomSwitch;
    });
    if (zoomSwitch) {
        return {CanvasCommand::zoomSwitchOff};
    }
    return {};
}

void CanvasInput::releaseEverything() {
    heldKeys.clear();
    left = false;
    right = false;
    lastCursor.reset();
}

// Rows with Control are passed over, as they act on the press alone: held(KeyRole::cyclePopupPlot)
// is false even with S down.
bool CanvasInput::held(KeyRole role) const {
    return std::any_of(kBindings.begin(), kBindings.end(), [&](const KeyBinding& binding) {
        return binding.role == role && !binding.withControl && heldKeys.contains(binding.key);
    });
}

bool CanvasInput::isMotionKey(int key) {
    return std::any_of(kBindings.begin(), kBindings.end(),
                       [key](const KeyBinding& binding) { return binding.key == key && isMotion(binding.role); });
}

bool CanvasInput::motionKeyHeld() const {
    return std::any_of(heldKeys.begin(), heldKeys.end(), [](int key) { return isMotionKey(key); });
}

// Filled by position: the order of the four answers has to match HeldMotion's fields, here and in
// yMotion.
HeldMotion CanvasInput::xMotion() const {
    return {held(KeyRole::panXBack), held(KeyRole::panXForward), held(KeyRole::zoomXIn), held(KeyRole::zoomXOut)};
}

HeldMotion CanvasInput::yMotion() const {
    return {held(KeyRole::panYBack), held(KeyRole::panYForward), held(KeyRole::zoomYIn), held(KeyRole::zoomYOut)};
}

void CanvasInput::buttonPressed(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        left = true;
    } else if (button == Qt::RightButton) {
        right = true;
    }
}

void CanvasInput::buttonReleased(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        left = false;
    } else if (button == Qt::RightButton) {
        right = false;
    }
    // Dropped on any release, even with the other button still down: that drag goes on with a step
    // of zero instead of a jump.
    lastCursor.reset();
}

std::optional<DragStep> CanvasInput::dragStep(QPoint cursor) {
    if (!dragging()) {
        return std::nullopt;
    }
    const QPoint from = lastCursor.value_or(cursor);
    // The full position is kept, so travel the cap cuts off is lost and not made up in later
    // frames.
    lastCursor = cursor;
    DragStep step{static_cast<double>(cursor.x() - from.x()), static_cast<double>(cursor.y() - from.y()), left};
    // With both buttons down the left one wins: the step pans and is not capped.
    if (!left) {
        const double length = std::hypot(step.dx, step.dy);
        // One factor for both parts keeps the direction: a travel of 174 by 232 is 290 long and
        // becomes 87 by 116, which is 145 long.
        if (length > kMaxRightDragPerFrame) {
            step.dx *= kMaxRightDragPerFrame / length;
            step.dy *= kMaxRightDragPerFrame / length;
        }
    }
    return step;
}
