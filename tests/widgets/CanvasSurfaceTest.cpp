/*
 * Covers the two kinds of canvas, a widget and a native window: how one is chosen, and that they
 * behave alike. The choice is tested through plain functions fed from tables, without a plotter.
 * The remaining tests build plotters and compare grabbed frames byte for byte, send events to the
 * native window and read the canvas state, or move a widget canvas to another window and compare
 * its frames before and after.
 */
#include "widgets/CanvasChoice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWindow>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <vector>

#include "support/CanvasEvents.h"
#include "support/PlotterWidgets.h"
#include "support/SineWave.h"
#include "widgets/GlWindowSurface.h"
#include "widgets/SurfaceFormat.h"

namespace {

// One row of the choice: the kind asked for, the text from the environment (null when unset),
// whether the renderer runs in software, and the kind that must result.
struct CanvasChoiceCase {
    CanvasKind requested;
    const char* environment;
    bool softwareRasteriser;
    CanvasKind expected;
};

class CanvasChoice : public testing::TestWithParam<CanvasChoiceCase> {};

TEST_P(CanvasChoice, ExplicitKindsWinAutomaticFollowsTheEnvironmentThenTheRenderer) {
    EXPECT_EQ(utils_resolveCanvasKind(GetParam().requested, GetParam().environment, GetParam().softwareRasteriser),
              GetParam().expected);
}

// The first matching rule decides. An explicit kind beats both other inputs: widget with "window"
// and a software renderer stays widget. For automatic, the exact words "widget" and "window" come
// next. Null, empty and unmatched text fall through to the renderer, so "Window ", with its
// capital and trailing space, gives widget on hardware and nativeWindow on a software renderer.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasChoice,
    testing::Values(CanvasChoiceCase{CanvasKind::automatic, nullptr, false, CanvasKind::widget},
                    CanvasChoiceCase{CanvasKind::automatic, nullptr, true, CanvasKind::nativeWindow},
                    CanvasChoiceCase{CanvasKind::automatic, "", false, CanvasKind::widget},
                    CanvasChoiceCase{CanvasKind::automatic, "", true, CanvasKind::nativeWindow},
                    CanvasChoiceCase{CanvasKind::automatic, "widget", false, CanvasKind::widget},
                    CanvasChoiceCase{CanvasKind::automatic, "widget", true, CanvasKind::widget},
                    CanvasChoiceCase{CanvasKind::automatic, "window", false, CanvasKind::nativeWindow},
                    CanvasChoiceCase{CanvasKind::automatic, "Window ", false, CanvasKind::widget},
                    CanvasChoiceCase{CanvasKind::automatic, "Window ", true, CanvasKind::nativeWindow},
                    CanvasChoiceCase{CanvasKind::widget, "window", true, CanvasKind::widget},
                    CanvasChoiceCase{CanvasKind::nativeWindow, "widget", false, CanvasKind::nativeWindow},
                    CanvasChoiceCase{CanvasKind::nativeWindow, nullptr, false, CanvasKind::nativeWindow}));

struct RendererCase {
    const char* renderer;
    bool software;
};

class SoftwareRasteriser : public testing::TestWithParam<RendererCase> {};

TEST_P(SoftwareRasteriser, MesaProcessorRenderersAreRecognised) {
    EXPECT_EQ(utils_isSoftwareRasteriser(GetParam().renderer), GetParam().software);
}

// The name may stand inside a longer string and its case does not matter: "LLVMpipe" and "Mesa DRI
// swrast" both count. An empty renderer string counts as hardware, as do the GPU names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareRasteriser,
    testing::Values(RendererCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, RendererCase{"softpipe", true},
                    RendererCase{"Software Rasterizer", false}, RendererCase{"Mesa DRI swrast", true},
                    RendererCase{"LLVMpipe", true}, RendererCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    RendererCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, RendererCase{"", false}));

// Both kinds get the same fixed size, without which their frames could not be compared byte for
// byte.
PlotterArgs argsFor(CanvasKind canvas) {
    PlotterArgs args;
    args.width = 420;
    args.height = 300;
    args.canvas = canvas;
    return args;
}

// A frame of a line with the mouse resting over the band: scene, popup and crosshair.
FrameBufferData hoveredFrame(Plotter& plotter, const std::vector<float>& y) {
    plotter.line(y);
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    plotter._grabFrameBuffer(0, 0);  // the view takes its bearings from the first frame
    const QPoint at = bandPoint(canvas, 0, 0.4, 0.6);
    // The enter event goes first, as it would when a real mouse arrives, and the last grab then
    // includes what hovering adds to the scene.
    sendEnter(canvas, at);
    sendMouseMove(canvas, at);
    return plotter._grabFrameBuffer(0, 0);
}

TEST(CanvasSurfaces, BothCanvasesPaintTheSameFrame) {
    const std::vector<float> y = sineWave(200);
    FrameBufferData onWidget;
    {
        // This plotter ends with the block, before the native one is made. firstSubplot() takes no
        // plotter, so with two alive it could not be told which one is meant.
        Plotter plotter(argsFor(CanvasKind::widget));
        // Stops the test if the requested kind was not given; otherwise two canvases of the same
        // kind could be compared and the match would prove nothing.
        ASSERT_FALSE(firstSubplot().canvas->onNativeWindow());
        onWidget = hoveredFrame(plotter, y);
    }
    Plotter plotter(argsFor(CanvasKind::nativeWindow));
    ASSERT_TRUE(firstSubplot().canvas->onNativeWindow());
    const FrameBufferData onWindow = hoveredFrame(plotter, y);
    // The sizes are compared before the bytes because equal byte counts do not imply equal shapes:
    // 420 x 300 and 300 x 420 hold the same number of pixels.
    ASSERT_EQ(onWindow.width, onWidget.width);
    ASSERT_EQ(onWindow.height, onWidget.height);
    EXPECT_TRUE(onWindow.bytes == onWidget.bytes) << "the native window's frame differs from the widget's";
}

// Searches every window of the application, not just the top-level ones, since the surface may be
// embedded in the plotter's window. Returns the first match, or null when there is none, which
// callers must check.
GlWindowSurface* nativeSurface() {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (auto* surface = dynamic_cast<GlWindowSurface*>(window)) {
            return surface;
        }
    }
    return nullptr;
}

TEST(CanvasSurfaces, InputTheNativeWindowReceivesReachesTheCanvas) {
    const std::vector<float> y = sineWave(200);
    Plotter plotter(argsFor(CanvasKind::nativeWindow));
    plotter.line(y);
    plotter._grabFrameBuffer(0, 0);
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    GlWindowSurface* window = nativeSurface();
    ASSERT_NE(window, nullptr);
    const QPoint at = bandPoint(canvas, 0, 0.3, 0.5);

    // The events go to the window and the checks read the canvas, so passing them on is what is
    // tested. sendEvent() delivers before it returns, so each check can follow at once. The same
    // point is used for both, which requires window and canvas to share their origin.
    QEnterEvent enter(at, at, canvas.mapToGlobal(at));
    QApplication::sendEvent(window, &enter);
    EXPECT_TRUE(canvas.readOut().crosshairVisible);
    EXPECT_EQ(canvas.readOut().mouse, at);
    EXPECT_EQ(canvas.readOut().hoveredBand, 0);

    QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    EXPECT_TRUE(canvas.input().held(KeyRole::panYForward));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
    EXPECT_FALSE(canvas.input().held(KeyRole::panYForward));

    QMouseEvent pressLeft(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(window, &pressLeft);
    EXPECT_TRUE(canvas.input().leftHeld());
    // Sent while the left button is still down and without a release, as happens when another
    // window takes the focus in the middle of a drag.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(window, &focusOut);
    EXPECT_FALSE(canvas.input().leftHeld()) << "losing the focus ends the drag";

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window, &leave);
    // -1 stands for no band; the enter event above had set it to band 0.
    EXPECT_EQ(canvas.readOut().hoveredBand, -1);
    EXPECT_FALSE(canvas.readOut().crosshairVisible);
}

// Moving a QOpenGLWidget into another window: in an application that shares
// GL contexts, as the library's own does, Qt keeps the canvas's context and
// its scene; without sharing it gives the canvas a new context and sets its GL
// up again, and the new scene must draw as the first did. Either way the
// canvas draws as before.
TEST(CanvasSurfaces, AWidgetCanvasMovedToAnotherWindowDrawsAsBefore) {
    const std::vector<float> y = sineWave(200);
    Plotter plotter(argsFor(CanvasKind::widget));
    QWidget* window = plotterWindow();
    CentralOpenGlWidget& canvas = *firstSubplot().canvas;
    // A layout's default margins differ in and out of another window.
    window->layout()->setContentsMargins(0, 0, 0, 0);
    // Applies the new margins now, so the first frame is already grabbed at the size the canvas
    // will have inside the host.
    window->layout()->activate();
    plotter.line(y);
    const FrameBufferData before = plotter._grabFrameBuffer(0, 0);
    // Kept only to compare addresses. The move may destroy this context, so it must not be
    // dereferenced afterwards.
    const QOpenGLContext* first = canvas.context();

    QWidget host;
    // The host counts as shown, which its child needs in order to be set up and painted, yet
    // nothing appears on the screen.
    host.setAttribute(Qt::WA_DontShowOnScreen, true);
    host.resize(window->size());
    host.show();
    window->setParent(&host);
    // setParent() hides a widget, so the window has to be shown again in its new place.
    window->show();
    QApplication::processEvents();
    const bool recreated = canvas.context() != first;
    EXPECT_EQ(recreated, !QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    // Asserted because plotting and grabbing below need a scene, whether it was kept or set up
    // anew.
    ASSERT_NE(canvas.renderManager(), nullptr);

    if (recreated) {
        plotter.line(y);  // the new scene starts empty
    }
    const FrameBufferData after = plotter._grabFrameBuffer(0, 0);
    ASSERT_EQ(after.width, before.width);
    EXPECT_TRUE(after.bytes == before.bytes) << "the canvas draws differently in its new context";
    // The host is declared after the plotter and so is destroyed first. As a parent it would
    // delete the window with it, and the plotter would then delete it a second time.
    window->setParent(nullptr);  // the plotter deletes its window itself
}

}  // namespace
