/*
 * Pins down what keys and mouse buttons do, without a window or GL. A table presses one key at a
 * time on a CanvasInput, hands the resulting motions and commands to a real Camera and compares
 * the view edges with numbers worked out by hand. Single tests then cover what one key cannot
 * show: several keys held together, which keys ask for frames, the zoom switch during a right
 * drag, and the size of drag steps.
 */
#include "widgets/CanvasInput.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "scene/CanvasState.h"
#include "settings/Configs.h"
#include "support/FakeSeriesPlot.h"
#include "support/PlainBand.h"

namespace {

constexpr double kEps = 1e-6;

// The x edges are proportions of the data, the y edges are data values.
struct View {
    double left, right, bottom, top;
};

// One key pressed on its own (with Control where asked), and what it does: the
// commands of its press, the held role other input reads, and the view of a
// band from x in [0.4, 0.6] and y in [300, 500] after one frame's step and
// the press's commands. No view: the band's view after a reset.
struct BindingCase {
    const char* name;
    int key;
    bool control;
    std::vector<CanvasCommand> commands;
    std::optional<KeyRole> heldRole;
    std::optional<View> after;
};

class BoundKey : public testing::TestWithParam<BindingCase> {
protected:
    // A 1000-point ramp on an 800 x 600 canvas, y free (user limits mode).
    std::unique_ptr<Camera> makeCamera(PlainBand& band) {
        // With the widest limits a double can hold, y steps are not cut off and the expected edges
        // follow from the step sizes alone.
        settings.yAxisMode = 2;
        settings.yMin = std::numeric_limits<double>::lowest();
        settings.yMax = std::numeric_limits<double>::max();
        auto camera = std::make_unique<Camera>(configs, state, settings, band);
        band.plotData.addPlot(std::make_unique<FakeSeriesPlot>(series));
        camera->setupView();
        // Set after setupView(), so every case starts from these edges whatever that call chose.
        camera->left = 0.4;
        camera->right = 0.6;
        camera->bottom = 300;
        camera->top = 500;
        return camera;
    }

    // Runs from 100 to 1099, so the starting y range of 300 to 500 lies inside the data.
    std::vector<float> series = [] {
        std::vector<float> values(1000);
        std::iota(values.begin(), values.end(), 100.0f);
        return values;
    }();
    // The order matters: members are initialised as declared, and both the state and the settings
    // read configs.
    Configs configs{PlotOptions{}};
    CanvasState state{configs};
    BackendCameraSettings settings = configs.cameraSettings;
};

TEST_P(BoundKey, KeyGivesItsCommandAndMovesTheViewAsBound) {
    const BindingCase& c = GetParam();
    CanvasInput input;
    PlainBand band;
    const std::unique_ptr<Camera> camera = makeCamera(band);

    const std::vector<CanvasCommand> commands = input.keyPressed(c.key, c.control);
    EXPECT_EQ(commands, c.commands);
    if (c.heldRole) {
        EXPECT_TRUE(input.held(*c.heldRole));
    }
    // Motions come before commands, and both steps run for every key. An idle motion must leave
    // the view alone, which the kStill rows check.
    camera->stepX(input.xMotion());
    camera->stepY(input.yMotion());
    for (const CanvasCommand command : commands) {
        // Commands without a view counterpart, such as cyclePopupPlot, give no value and are
        // passed over. The false below says that the right button is not held.
        if (const std::optional<ViewCommand> view = utils_viewCommandOf(command)) {
            camera->apply(*view, false);
        }
    }

    View expected{};
    if (c.after) {
        expected = *c.after;
    } else {
        // A second band is needed because makeCamera() adds a plot to the one it is given. The
        // reset is then called directly on this camera, and the key must lead to the same edges.
        PlainBand resetBand;
        const std::unique_ptr<Camera> reset = makeCamera(resetBand);
        reset->resetXAxis();
        reset->resetYAxis();
        expected = {reset->left, reset->right, reset->bottom, reset->top};
        EXPECT_NE(expected.left, 0.4) << "a reset that moves nothing shows nothing";
    }
    EXPECT_NEAR(camera->left, expected.left, kEps);
    EXPECT_NEAR(camera->right, expected.right, kEps);
    EXPECT_NEAR(camera->bottom, expected.bottom, kEps);
    EXPECT_NEAR(camera->top, expected.top, kEps);

    input.keyReleased(c.key);
    // Must hold after a single release for every row, also for command keys and for the unbound
    // F5.
    EXPECT_FALSE(input.anyKeyHeld());
    EXPECT_FALSE(input.xMotion().any() || input.yMotion().any());
}

const View kStill{0.4, 0.6, 300, 500};
// 200 is the view height, 500 - 300, so a step is 0.7 x 1.3043, about 0.913, and W leads to about
// 300.913 and 500.913.
const double kYPanStep = 0.0035 * 200 * (750.0 / 575.0);  // of the view height, times the aspect ratio

// An x pan moves by 0.0035 of the view width of 0.2, which is 0.0007, so A turns 0.4 into 0.3993.
// A zoom keeps the centre and divides the half width: in by 1.025 gives 0.1 / 1.025, about 0.0976,
// and edges near 0.4024 and 0.5976; out by 0.975 gives about 0.1026. In y the half height of 100
// around 400 is treated the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundKey,
    testing::Values(
        BindingCase{"A", Qt::Key_A, false, {}, KeyRole::panXBack, View{0.3993, 0.5993, 300, 500}},
        BindingCase{"D", Qt::Key_D, false, {}, KeyRole::panXForward, View{0.4007, 0.6007, 300, 500}},
        BindingCase{"Z", Qt::Key_Z, false, {}, KeyRole::zoomXIn, View{0.5 - 0.1 / 1.025, 0.5 + 0.1 / 1.025, 300, 500}},
        BindingCase{"C", Qt::Key_C, false, {}, KeyRole::zoomXOut, View{0.5 - 0.1 / 0.975, 0.5 + 0.1 / 0.975, 300, 500}},
        BindingCase{"W", Qt::Key_W, false, {}, KeyRole::panYForward, View{0.4, 0.6, 300 + kYPanStep, 500 + kYPanStep}},
        BindingCase{"S", Qt::Key_S, false, {}, KeyRole::panYBack, View{0.4, 0.6, 300 - kYPanStep, 500 - kYPanStep}},
        BindingCase{"Q", Qt::Key_Q, false, {}, KeyRole::zoomYIn, View{0.4, 0.6, 400 - 100 / 1.025, 400 + 100 / 1.025}},
        BindingCase{"E", Qt::Key_E, false, {}, KeyRole::zoomYOut, View{0.4, 0.6, 400 - 100 / 0.975, 400 + 100 / 0.975}},
        BindingCase{"X", Qt::Key_X, false, {}, KeyRole::repaintOnly, kStill},
        BindingCase{"M", Qt::Key_M, false, {}, KeyRole::drawMode, kStill},
        BindingCase{"Shift", Qt::Key_Shift, false, {}, KeyRole::wheelZoomsY, kStill},
        BindingCase{"H", Qt::Key_H, false, {}, KeyRole::drawingHandle, kStill},
        BindingCase{"R", Qt::Key_R, false, {CanvasCommand::resetView}, std::nullopt, std::nullopt},
        BindingCase{"Enter", Qt::Key_Enter, false, {CanvasCommand::cyclePlotType}, std::nullopt, kStill},
        BindingCase{"Return", Qt::Key_Return, false, {CanvasCommand::cyclePlotType}, std::nullopt, kStill},
        BindingCase{"G", Qt::Key_G, false, {CanvasCommand::toggleGridlines}, std::nullopt, kStill},
        BindingCase{"Control", Qt::Key_Control, false, {CanvasCommand::zoomSwitchOn}, std::nullopt, kStill},
        // Control+S also pans y down, as S alone does.
        BindingCase{"ControlS", Qt::Key_S, true, {CanvasCommand::cyclePopupPlot}, KeyRole::panYBack,
                    View{0.4, 0.6, 300 - kYPanStep, 500 - kYPanStep}},
        BindingCase{"Unbound", Qt::Key_F5, false, {}, std::nullopt, kStill}),
    [](const testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST(KeyBindings, HeldCommandKeysRepeatWithAnyPressAndTheZoomSwitchEndsOnRelease) {
    CanvasInput input;
    EXPECT_EQ(input.keyPressed(Qt::Key_R, false), std::vector{CanvasCommand::resetView});
    // A press answers with the commands of every key still down, not just the new one, so the list
    // grows until a key is released.
    EXPECT_EQ(input.keyPressed(Qt::Key_G, false),
              (std::vector{CanvasCommand::resetView, CanvasCommand::toggleGridlines}))
        << "R is still held";
    EXPECT_EQ(input.keyPressed(Qt::Key_Control, false),
              (std::vector{CanvasCommand::resetView, CanvasCommand::toggleGridlines, CanvasCommand::zoomSwitchOn}));
    // Control is the key whose release gives a command of its own; releasing R gives none and
    // merely ends its repeating.
    EXPECT_EQ(input.keyReleased(Qt::Key_Control), std::vector{CanvasCommand::zoomSwitchOff});
    EXPECT_TRUE(input.keyReleased(Qt::Key_R).empty());
    // G was never released, so this clears a key that is really held.
    input.releaseEverything();
    EXPECT_FALSE(input.anyKeyHeld());
}

TEST(KeyBindings, OnlyMotionKeysAskForFramesWhileHeld) {
    // X belongs here although it moves nothing: its role is repaintOnly, so holding it still asks
    // for frames. M, Shift and H have held roles too but ask for none.
    for (const int key : {Qt::Key_A, Qt::Key_D, Qt::Key_Z, Qt::Key_C, Qt::Key_W, Qt::Key_S, Qt::Key_Q, Qt::Key_E,
                          Qt::Key_X}) {
        EXPECT_TRUE(CanvasInput::isMotionKey(key)) << key;
    }
    for (const int key : {Qt::Key_M, Qt::Key_R, Qt::Key_Shift, Qt::Key_Control, Qt::Key_G, Qt::Key_H}) {
        EXPECT_FALSE(CanvasInput::isMotionKey(key)) << key;
    }
}

TEST(KeyBindings, TheZoomSwitchKeepsItsModeThroughARightDrag) {
    const Configs configs{PlotOptions{}};
    const CanvasState state{configs};
    const BackendCameraSettings settings = configs.cameraSettings;
    PlainBand band;
    Camera camera(configs, state, settings, band);
    camera.apply(*utils_viewCommandOf(CanvasCommand::zoomSwitchOn), false);
    EXPECT_TRUE(camera.zoomSwitchedMode);
    // The second argument says whether the right button is held. While it is, switching off has no
    // effect, so a drag keeps the mode it began with; the same command after the release ends it.
    camera.apply(*utils_viewCommandOf(CanvasCommand::zoomSwitchOff), true);
    EXPECT_TRUE(camera.zoomSwitchedMode) << "the right button is still held";
    camera.apply(*utils_viewCommandOf(CanvasCommand::zoomSwitchOff), false);
    EXPECT_FALSE(camera.zoomSwitchedMode);
    EXPECT_FALSE(utils_viewCommandOf(CanvasCommand::cyclePopupPlot).has_value());
}

TEST(CanvasDrag, TheFirstFrameTakesItsBearingsAndARightDragIsCapped) {
    CanvasInput input;
    EXPECT_FALSE(input.dragStep({10, 10}).has_value()) << "no button held";
    input.buttonPressed(Qt::RightButton);
    // The first step after a press only records the position and reports no movement, though it
    // does return a value, unlike the call with no button held.
    const std::optional<DragStep> first = input.dragStep({10, 10});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->dx, 0.0);
    EXPECT_EQ(first->dy, 0.0);
    // The movement of (300, 400) is 500 long and is cut to 145 in the same direction, 0.6 and 0.8
    // of it, which gives (87, 116).
    const std::optional<DragStep> far = input.dragStep({10 + 300, 10 + 400});
    EXPECT_FALSE(far->pan);
    EXPECT_NEAR(far->dx, 145.0 * 0.6, 1e-9);
    EXPECT_NEAR(far->dy, 145.0 * 0.8, 1e-9);
    input.buttonReleased(Qt::RightButton);
    input.buttonPressed(Qt::LeftButton);
    // Without fresh bearings this would report 190, the way from the last right-drag position at x
    // = 310.
    EXPECT_EQ(input.dragStep({500, 500})->dx, 0.0) << "a new drag takes its bearings again";
    EXPECT_EQ(input.dragStep({800, 900})->dx, 300.0) << "a pan is not capped";
}

}  // namespace
