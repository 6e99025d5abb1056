#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Each case runs in a process of its own: it needs a process without an
// application object, and ends it (and its statics) the way a caller would.

namespace {

std::vector<float> values() { return {1.0f, 3.0f, 2.0f, 5.0f, 4.0f}; }

LivePlotValues onePoint() { return {{}, {}, {}, {}, {2.0f}}; }

// A plotter with something in every part that owns GL resources.
void fill(Plotter& plotter) {
    static const std::vector<float> y = values();
    plotter.line(y);
    plotter.setLegend({"close"});
    plotter.setTitle("title");
    plotter._grabFrameBuffer(0, 0);
}

QApplication* makeCallersApplication() {
    static int argc = 1;
    static char name[] = "caller";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// The caller's main made its QApplication after its Plotter variable, so the
// application goes first.
void plotterOutlivesTheCallersApplication() {
    std::unique_ptr<Plotter> plotter;
    {
        const std::unique_ptr<QApplication> application(makeCallersApplication());
        plotter = std::make_unique<Plotter>();
        fill(*plotter);
    }
    // Calls after the application has gone are refused, not crashes.
    try {
        plotter->setTitle("late");
        std::exit(3);
    } catch (const std::runtime_error&) {
    }
    try {
        plotter->start();
        std::exit(4);
    } catch (const std::runtime_error&) {
    }
    // Calls that would find no plot or no subplot name the real reason.
    const std::string reason = "The plotter's QApplication has been destroyed; the plotter cannot draw any more.";
    const std::vector<std::function<void()>> lateCalls = {
        [&] { plotter->appendPoints({{LivePlotValues{{}, {}, {}, {}, {1.0f}}}, {}, {}}); },
        [&] { plotter->saveImage("late.png", 5, 5); },
    };
    for (const auto& call : lateCalls) {
        try {
            call();
            std::exit(5);
        } catch (const std::runtime_error& e) {
            if (e.what() != reason) {
                std::exit(6);
            }
        }
    }
    plotter.reset();
    std::exit(0);
}

// At exit: the plotter of static storage duration is destroyed after main has
// returned, with its own application never destroyed.
void staticPlotterWithItsOwnApplication() {
    static Plotter plotter;
    fill(plotter);
    std::exit(0);
}

// At exit: a plotter held by a static pointer outlives the application the
// caller's main made (and destroyed when main ended).
void staticPlotterOutlivingTheCallersApplication() {
    static std::unique_ptr<Plotter> plotter;
    {
        const std::unique_ptr<QApplication> application(makeCallersApplication());
        plotter = std::make_unique<Plotter>();
        fill(*plotter);
    }
    std::exit(0);
}

struct LifetimeCase {
    const char* name;
    std::function<void()> run;
};

class PlotterLifetime : public testing::TestWithParam<LifetimeCase> {};

TEST_P(PlotterLifetime, EndsTheProcessCleanly) {
    EXPECT_EXIT(GetParam().run(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PlotterLifetime,
    testing::Values(LifetimeCase{"OutlivesTheCallersApplication", plotterOutlivesTheCallersApplication},
                    LifetimeCase{"StaticWithItsOwnApplication", staticPlotterWithItsOwnApplication},
                    LifetimeCase{"StaticOutlivingTheCallersApplication", staticPlotterOutlivingTheCallersApplication}),
    [](const testing::TestParamInfo<LifetimeCase>& info) { return std::string(info.param.name); });

// The window a new plotter shows (hidden), among the application's top-level
// widgets.
QPointer<QWidget> windowAdded(const QWidgetList& before) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget)) {
            return widget;
        }
    }
    return nullptr;
}

struct HandoverCase {
    const char* name;
    // What the GUI thread does next after another thread destroyed a plotter.
    std::function<void()> guiThreadGoesOn;
};

class PlotterDestroyedOnAnotherThread : public testing::TestWithParam<HandoverCase> {};

TEST_P(PlotterDestroyedOnAnotherThread, ReturnsAtOnceAndTheGuiThreadDeletesTheWindow) {
    const QWidgetList before = QApplication::topLevelWidgets();
    auto* plotter = new Plotter();
    fill(*plotter);
    const QPointer<QWidget> window = windowAdded(before);
    ASSERT_TRUE(window);

    // Another chart goes on being fed from a thread of its own meanwhile.
    Plotter fedOn;
    static const std::vector<float> start = values();
    fedOn.line(start);
    std::atomic<bool> stop = false;
    std::atomic<int> appended = 0;
    std::thread feeder([&] {
        while (!stop) {
            fedOn.appendPoints({{onePoint()}, {}});
            ++appended;
        }
    });
    while (appended == 0) {
        std::this_thread::yield();
    }

    // Deleting the window there would wait for this thread, which waits for
    // the deletion: the destructor must hand the window over instead. The
    // deleting thread fed its plotter first, as a feeding thread would.
    std::future<void> deleted = std::async(std::launch::async, [plotter] {
        for (int i = 0; i < 20; ++i) {
            plotter->appendPoints({{onePoint()}, {}});
        }
        delete plotter;
    });
    if (deleted.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "~Plotter on another thread did not return";
        std::_Exit(1);
    }
    EXPECT_TRUE(window) << "the window belongs to the GUI thread, which has not run yet";
    const int appendedWhileDeleting = appended;
    stop = true;
    feeder.join();
    GetParam().guiThreadGoesOn();
    EXPECT_FALSE(window);
    EXPECT_GT(appendedWhileDeleting, 0);
    fedOn._grabFrameBuffer(0, 0);  // the fed chart still takes and draws its points
}

INSTANTIATE_TEST_SUITE_P(
    GuiThread, PlotterDestroyedOnAnotherThread,
    testing::Values(HandoverCase{"RunsItsEventLoop", [] { QCoreApplication::processEvents(); }},
                    HandoverCase{"MakesItsNextPlotterCall",
                                 [] {
                                     Plotter next;
                                     next.setTitle("next");
                                 }}),
    [](const testing::TestParamInfo<HandoverCase>& info) { return std::string(info.param.name); });

}  // namespace
