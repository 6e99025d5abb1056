/*
 * Checks a Plotter as the owner of a Qt window: the hidden window it builds, the grid of subplots,
 * the frames grabbed from it, and how start() shows the window and returns. Results are read from
 * the widgets, found through helpers that search the application's windows, and from the pixels of
 * grabbed frames. As start() blocks in the event loop, what happens during it is put on timers
 * beforehand, with a watchdog that quits a loop nothing else ended. Cases that need a process
 * without an application, or a changed environment, run in a death test's child process.
 */
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/RenderManager.h"
#include "support/ExpectThrown.h"
#include "support/FrameBufferPixels.h"
#include "support/PlotterWidgets.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

using testing::HasSubstr;

// Runs start() and, once the window is up, records what it looks like, then
// closes it. A watchdog ends the loop should the window never close.
struct StartRun {
    bool shownOnScreen = false;
    // Meant for comparing addresses only: start() rebuilds the plotter's subplots before it
    // returns, so the object may be gone by then. Stays null if the window was never found.
    RenderManager* renderManagerWhileRunning = nullptr;
    bool endedByWatchdog = false;

    // The timers must be set before start(), which does not return until the loop ends. They
    // capture this, so the StartRun has to live through the loop. The watchdog is a local object
    // and cannot fire once run() has returned.
    void run(Plotter& plotter) {
        QTimer::singleShot(150, [this] {
            QWidget* window = shownWindow();
            // A failed assertion leaves only this lambda. The window then stays open and the
            // watchdog ends the loop after ten seconds.
            ASSERT_NE(window, nullptr);
            // A window with WA_DontShowOnScreen also counts as visible once shown, so visibility
            // alone would prove nothing.
            shownOnScreen = window->isVisible() && !window->testAttribute(Qt::WA_DontShowOnScreen);
            renderManagerWhileRunning =
                window->findChildren<PlotWrapperWidget*>(Qt::FindDirectChildrenOnly).front()->canvas->renderManager();
            window->close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            endedByWatchdog = true;
            QCoreApplication::quit();
        });
        watchdog.start(10000);
        plotter.start();
    }

    // The plotter window on screen; other plotters' windows stay hidden.
    static QWidget* shownWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Relies on the default title, so a plotter with another title would not be found and
            // the run would end by the watchdog.
            if (widget->windowTitle() == "My Plotter" && !widget->testAttribute(Qt::WA_DontShowOnScreen)) {
                return widget;
            }
        }
        return nullptr;
    }
};

TEST(Plotter, FreshPlotterHasItsHiddenWindowAndOneActiveSubplot) {
    Plotter plotter;
    QWidget* window = plotterWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_TRUE(window->testAttribute(Qt::WA_DontShowOnScreen));
    EXPECT_EQ(subplotWindows().size(), 1);
    // A render manager before start() means that GL is set up while the window is still hidden,
    // which grabbing a frame early depends on.
    EXPECT_NE(subplotWindows().front()->canvas->renderManager(), nullptr) << "the canvas was not realised";
    EXPECT_NO_THROW(plotter.setActiveSubplot(0, 0));
}

// One channel value is enough because both backgrounds are grey.
struct BackgroundCase {
    ColorMode mode;
    int channel;  // expected red, green and blue
};

class PlotterBackground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(PlotterBackground, GrabbedFrameShowsTheModesBackground) {
    PlotterArgs args;
    args.colorMode = GetParam().mode;
    args.width = 400;
    args.height = 300;
    Plotter plotter(args);

    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    const CentralOpenGlWidget* canvas = subplotWindows().front()->canvas;
    // Widget sizes are in logical pixels and the frame is in device pixels: at a ratio of 2 a
    // canvas 400 wide gives a frame 800 wide.
    const double ratio = canvas->devicePixelRatio();
    EXPECT_EQ(frame.width, static_cast<int>(canvas->width() * ratio));
    EXPECT_EQ(frame.height, static_cast<int>(canvas->height() * ratio));
    // Fatal, because the pixel reads below would run past a buffer that is too short. Four bytes
    // per pixel; the cast comes first so that the product is computed as size_t.
    ASSERT_EQ(frame.bytes.size(), static_cast<std::size_t>(frame.width) * frame.height * 4);

    const int c = GetParam().channel;
    // Two opposite corners and the centre, so a frame filled only in part is noticed.
    for (auto [x, y] : {std::pair{0, 0}, {frame.width / 2, frame.height / 2}, {frame.width - 1, frame.height - 1}}) {
        EXPECT_THAT(pixelAt(frame, x, y), testing::ElementsAre(c, c, c, 255)) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlotterBackground,
                         testing::Values(BackgroundCase{ColorMode::light, 255}, BackgroundCase{ColorMode::dark, 31}));

// Grabbing a missing subplot gives the same error as activating it, so callers meet one message
// for both.
TEST(Plotter, GrabOrActivateOfAMissingSubplotThrowsAndChangesNothing) {
    Plotter plotter;
    expectThrown([&] { plotter.setActiveSubplot(3, 3); }, Thrown::runtimeError,
                 "Cannot activate subplot at row: 3, col: 3, it does not exist.");
    expectThrown([&] { plotter._grabFrameBuffer(1, 2); }, Thrown::runtimeError,
                 "Cannot activate subplot at row: 1, col: 2, it does not exist.");
    EXPECT_EQ(subplotWindows().size(), 1);
}

TEST(Plotter, AddSubplotCreatesNewCellsAndRespansExistingOnes) {
    Plotter plotter;
    // A new plotter already has a subplot at (0, 0), so this call only changes its span. The two
    // calls after it add windows two and three.
    plotter.addSubplot(0, 0, 2, 1);
    EXPECT_EQ(subplotWindows().size(), 1) << "re-spanning must not create a window";

    plotter.addSubplot(0, 1, 1, 1);
    plotter.addSubplot(1, 1, 1, 1);
    EXPECT_EQ(subplotWindows().size(), 3);
    EXPECT_NO_THROW(plotter.setActiveSubplot(0, 1));

    const FrameBufferData frame = plotter._grabFrameBuffer(1, 1);
    EXPECT_GT(frame.width, 0);
    EXPECT_THAT(pixelAt(frame, frame.width / 2, frame.height / 2), testing::ElementsAre(255, 255, 255, 255));
}

// Subplots placed by addSubplot, each with the share of the window's width
// and height its cell has; a grab before start() must have that size.
struct GridPlacement {
    // Shares are fractions of the whole window, worked out for rows and columns of equal size: a
    // span of two rows out of three has a height share of 2/3.
    int row, col, rowSpan, colSpan;
    double widthShare, heightShare;
};

struct GridCase {
    const char* label;
    std::vector<GridPlacement> placements;  // in call order; a repeated cell is re-spanned
};

class PlotterGrid : public testing::TestWithParam<GridCase> {};

TEST_P(PlotterGrid, GrabsBeforeStartHaveTheSizeOfTheirCell) {
    Plotter plotter;
    for (const GridPlacement& p : GetParam().placements) {
        plotter.addSubplot(p.row, p.col, p.rowSpan, p.colSpan);
    }
    const QSize window = plotterWindow()->size();
    const double ratio = plotterWindow()->devicePixelRatio();
    // The grid's margins and spacing take a few pixels from each cell.
    const double slack = 25.0 * ratio;
    const std::vector<GridPlacement>& placements = GetParam().placements;
    for (auto p = placements.begin(); p != placements.end(); ++p) {
        const auto sameCell = [&](const GridPlacement& later) { return later.row == p->row && later.col == p->col; };
        // Only the last placement of a cell describes its final size. In RespannedBack the first
        // entry for (0, 0) is skipped and the third is measured.
        if (std::any_of(p + 1, placements.end(), sameCell)) {
            continue;  // re-spanned later
        }
        const FrameBufferData frame = plotter._grabFrameBuffer(p->row, p->col);
        SCOPED_TRACE(testing::Message() << "subplot at " << p->row << ", " << p->col);
        EXPECT_NEAR(frame.width, p->widthShare * window.width() * ratio, slack);
        EXPECT_NEAR(frame.height, p->heightShare * window.height() * ratio, slack);
    }
}

// The subplot at (0, 0) is there from the start, so SecondRow splits the height in two. In
// RowsOnlyASpanCovers row 1 has no subplot of its own but must still count as a third of the
// height. In RespannedBack row 1 ends up empty and must give its height back.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotterGrid,
    testing::Values(GridCase{"SecondRow", {{1, 0, 1, 1, 1.0, 0.5}}},
                    GridCase{"SpanOverTwoColumns", {{0, 1, 1, 1, 0.5, 0.5}, {1, 0, 1, 2, 1.0, 0.5}}},
                    GridCase{"RowsOnlyASpanCovers", {{0, 0, 2, 1, 1.0, 2.0 / 3}, {2, 0, 1, 1, 1.0, 1.0 / 3}}},
                    GridCase{"RespannedBack", {{0, 0, 2, 1, 1.0, 0.5}, {0, 1, 1, 1, 0.5, 1.0}, {0, 0, 1, 1, 0.5, 1.0}}}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.label); });

struct BadSubplotCase {
    int row, col, rowSpan, colSpan;
};

class PlotterBadSubplot : public testing::TestWithParam<BadSubplotCase> {};

TEST_P(PlotterBadSubplot, IsRefusedAndNothingIsStored) {
    Plotter plotter;
    const BadSubplotCase& c = GetParam();
    EXPECT_THROW(plotter.addSubplot(c.row, c.col, c.rowSpan, c.colSpan), std::invalid_argument);
    EXPECT_EQ(subplotWindows().size(), 1);
    // None of the cases uses (0, 0), the one cell that exists, so activation must fail unless the
    // refused subplot was stored after all.
    EXPECT_THROW(plotter.setActiveSubplot(c.row, c.col), std::runtime_error);
}

// 99 + 2 and 100 + 1 both give 101, one past the limit. 1 + (INT_MAX - 1) just fits an int but 1 +
// INT_MAX does not, and signed overflow is undefined, so the bound cannot be checked by simply
// adding two ints.
INSTANTIATE_TEST_SUITE_P(Cases, PlotterBadSubplot,
                         testing::Values(BadSubplotCase{-1, 0, 1, 1}, BadSubplotCase{0, -2, 1, 1},
                                         BadSubplotCase{1, 1, 0, 1}, BadSubplotCase{1, 1, 1, -3},
                                         // Spans beyond the grid's 100 rows and columns, and their
                                         // sums beyond the range of int.
                                         BadSubplotCase{1, 1, INT_MAX - 1, 1}, BadSubplotCase{1, 1, 1, INT_MAX},
                                         BadSubplotCase{99, 0, 2, 1}, BadSubplotCase{0, 100, 1, 1},
                                         BadSubplotCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));

TEST(PlotterBadSubplot, TheMessageNamesTheBound) {
    Plotter plotter;
    expectThrown([&] { plotter.addSubplot(1, 1, INT_MAX - 1, 1); }, Thrown::invalidArgument,
                 "A subplot must end within 100 rows and 100 columns: row + rowSpan and col + colSpan must be at "
                 "most 100.");
}

// 99 + 1 and 98 + 2 are both exactly 100, the largest end allowed. The count of three includes the
// initial subplot.
TEST(PlotterGrid, TheLastRowAndColumnOfTheGridTakeASubplot) {
    Plotter plotter;
    plotter.addSubplot(99, 0, 1, 1);
    plotter.addSubplot(0, 98, 1, 2);
    EXPECT_EQ(subplotWindows().size(), 3);
    EXPECT_GT(plotter._grabFrameBuffer(99, 0).width, 0);
}

TEST(PlotterStart, ShowsTheWindowAndLeavesAFreshUsablePlotterTwice) {
    Plotter plotter;
    plotter.addSubplot(1, 0, 1, 1);
    // Taken before start() so that the address seen while running can be compared: a different one
    // would mean the canvas was set up anew when shown.
    RenderManager* before = subplotWindows().front()->canvas->renderManager();

    StartRun first;
    first.run(plotter);
    EXPECT_TRUE(first.shownOnScreen);
    EXPECT_EQ(first.renderManagerWhileRunning, before) << "showing the window must keep the canvas's GL state";

    // Fresh again: one hidden subplot at (0, 0), active; the rest are gone.
    EXPECT_EQ(subplotWindows().size(), 1);
    EXPECT_TRUE(plotterWindow()->testAttribute(Qt::WA_DontShowOnScreen));
    EXPECT_THROW(plotter.setActiveSubplot(1, 0), std::runtime_error);
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    EXPECT_THAT(pixelAt(frame, 1, 1), testing::ElementsAre(255, 255, 255, 255));

    // A second run shows that the plotter left behind by the first is complete enough to be
    // started again.
    StartRun second;
    second.run(plotter);
    EXPECT_TRUE(second.shownOnScreen);
    EXPECT_EQ(subplotWindows().size(), 1);
}

TEST(PlotterApplication, PlottersShareOneApplicationThatOutlivesEach) {
    auto first = std::make_unique<Plotter>();
    QCoreApplication* application = QCoreApplication::instance();
    ASSERT_NE(application, nullptr);

    PlotterArgs args;
    args.colorMode = ColorMode::dark;
    Plotter second(args);
    EXPECT_EQ(QCoreApplication::instance(), application);

    first.reset();
    EXPECT_EQ(QCoreApplication::instance(), application);
    // Drawn after the first plotter is gone, so its destruction must not take along anything the
    // second needs for rendering.
    const FrameBufferData frame = second._grabFrameBuffer(0, 0);
    EXPECT_THAT(pixelAt(frame, 2, 2), testing::ElementsAre(31, 31, 31, 255));

    // The first plotter's farewell must not end the second one's event loop early.
    StartRun run;
    run.run(second);
    EXPECT_TRUE(run.shownOnScreen);
    EXPECT_FALSE(run.endedByWatchdog);
}

// Another plotter's hidden window stays open for the toolkit; closing this
// plotter's own window still ends its start().
TEST(PlotterApplication, StartEndsWhenItsWindowClosesWhileAnotherPlotterLives) {
    Plotter other;
    Plotter plotter;
    StartRun run;
    run.run(plotter);
    EXPECT_TRUE(run.shownOnScreen);
    EXPECT_FALSE(run.endedByWatchdog) << "start() waited for the other plotter's window";
}

TEST(PlotterApplication, DestroyingAnotherPlotterLeavesStartRunning) {
    auto other = std::make_unique<Plotter>();
    Plotter plotter;
    bool shownAfterOtherWent = false;
    // The other plotter goes at 50 ms and the look at the window comes at 300 ms, which leaves
    // time for a wrongly queued quit to take effect. If start() ended early, the second timer
    // would not fire during it and the flag would stay false.
    QTimer::singleShot(50, [&] { other.reset(); });
    QTimer::singleShot(300, [&] {
        QWidget* window = StartRun::shownWindow();
        shownAfterOtherWent = window != nullptr && window->isVisible();
        if (window != nullptr) {
            window->close();
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::quit(); });
    watchdog.start(10000);
    plotter.start();
    EXPECT_TRUE(shownAfterOtherWent) << "the other plotter's destruction ended this start()";
}

// A scripting host may drop its last reference from inside the loop.
TEST(PlotterApplication, DestroyedFromInsideItsOwnStartEndsIt) {
    auto plotter = std::make_unique<Plotter>();
    // The unique_ptr is emptied while start() is still running, so the call needs a pointer of its
    // own. start() comes back to a destroyed object and must not touch its members after the loop;
    // the pointer must not be used after it either.
    Plotter* running = plotter.get();
    bool endedByWatchdog = false;
    QTimer::singleShot(150, [&] { plotter.reset(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        endedByWatchdog = true;
        QCoreApplication::quit();
    });
    watchdog.start(10000);
    running->start();
    EXPECT_FALSE(endedByWatchdog);
    EXPECT_EQ(plotterWindow(), nullptr);
}

// Runs in the child process. The Plotter is destroyed before the check, so exit code 0 means that
// the caller's application is still the current one and has kept its name, and 2 means that it was
// replaced or renamed.
void buildPlotterInsideCallersApplication() {
    int argc = 1;
    char name[] = "caller";
    char* argv[] = {name, nullptr};
    QApplication callers(argc, argv);
    { Plotter plotter; }
    std::exit(QCoreApplication::instance() == &callers && QApplication::applicationName() == "caller" ? 0 : 2);
}

// Needs a process without an application object yet.
TEST(PlotterApplication, ReusesTheCallersApplication) {
    EXPECT_EXIT(buildPlotterInsideCallersApplication(), testing::ExitedWithCode(0), "");
}

// Exit code 0 needs both the exception and the absence of an application object, so arguments must
// be checked before one is made. Code 2 means an application was left behind, code 3 that a height
// of 0 was accepted.
TEST(PlotterApplication, InvalidArgumentsBuildNothing) {
    EXPECT_EXIT(
        {
            PlotterArgs args;
            args.height = 0;
            try {
                Plotter plotter(args);
            } catch (const std::invalid_argument&) {
                std::exit(QCoreApplication::instance() == nullptr ? 0 : 2);
            }
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

// Mesa can be told to offer less than 3.3; the plotter must refuse to start
// with a clear message rather than crash in its first frame.
TEST(PlotterOpenGl, MissingCoreProfileIsReportedAtConstruction) {
    // The variable is set in the child, so the override does not reach other tests, and before the
    // Plotter, whose constructor has to notice it. The message goes to stderr because that is
    // where the death test looks for the text. Code 3 means that construction succeeded.
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
            try {
                Plotter plotter;
            } catch (const std::runtime_error& e) {
                std::cerr << e.what() << std::endl;
                std::exit(0);
            }
            std::exit(3);
        },
        testing::ExitedWithCode(0), "OpenGL 3.3 core profile is not available");
}

}  // namespace
