/*
 * Calls the plotter's settings setters and reads the result back from the bands, the canvas, the
 * widgets or the painted pixels. Axis, camera and y-limit calls take an optional band index, where
 * none means every band and a negative one counts from the bottom; the other setters act on the
 * active subplot, which is the one added last. Refused values throw and must leave the stored
 * settings as they were, while a band index out of range or a bad background colour ends the
 * process with code 1. The last fixture follows a band's y mode through pinning, limiting and
 * linking.
 */
#include <QLabel>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "settings/ColorModeDefaults.h"
#include "support/FrameBufferPixels.h"
#include "support/PlotterWidgets.h"

namespace {

using testing::ElementsAre;

// 50 points from 10 to 20: data limits with 5 % to spare are [9.5, 20.5].
std::vector<float> tenToTwenty() {
    // A single low value and a single high value among the 15s give a span of 10, of which 5 % is
    // 0.5 on each side.
    std::vector<float> values(50, 15.0f);
    values[3] = 10.0f;
    values[40] = 20.0f;
    return values;
}

// Counts from the top band and, unlike the setters, accepts no negative index: the cast turns -1
// into a huge number, for which at() throws.
LinkedSubplot& band(int index) { return *firstRenderManager().bands().at(static_cast<std::size_t>(index)); }

CentralOpenGlWidget& canvas() { return *firstSubplot().canvas; }

// Any other exception type passes through the handler and fails the test in GoogleTest. The
// message is compared by content, because one side is a std::string.
void expectInvalidArgument(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        // Reached only if the call returned normally. It records a failure and lets the test go
        // on.
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(e.what(), message);
    }
}

// An axis setter, the band member it writes and the one it must leave alone.
struct AxisSetterCase {
    const char* name;
    // Takes the settings part shared by both axes, so one test body serves x and y. Lambdas
    // without captures convert to this plain function pointer.
    void (*set)(Plotter&, const AxisSettings&, std::optional<int>);
    // Members of BandSettings picked per case; the fixture applies them to a band with .* to reach
    // its x or y settings.
    BackendAxisSettings BandSettings::*written;
    BackendAxisSettings BandSettings::*untouched;
};

class AxisSetter : public testing::TestWithParam<AxisSetterCase> {
protected:
    // The plotter needs its arguments at construction, hence the pointer filled here. Dark mode is
    // chosen because the test compares unset colours with DarkModeDefaults. The second band makes
    // 0 the top index and 1 the bottom one.
    void SetUp() override {
        PlotterArgs args;
        args.colorMode = ColorMode::dark;
        plotter = std::make_unique<Plotter>(args);
        plotter->addLinkedSubplot(0.3);
    }
    // Looks the band up on each call and returns a reference to its live settings, so an assertion
    // sees what the latest setter call wrote.
    const BackendAxisSettings& written(int index) { return band(index).settings().*GetParam().written; }
    const BackendAxisSettings& untouched(int index) { return band(index).settings().*GetParam().untouched; }

    std::unique_ptr<Plotter> plotter;
};

TEST_P(AxisSetter, ReachesTheIndexedBandOrEveryBand) {
    AxisSettings settings;
    settings.gridlineWidth = 0.9f;
    // One component sets red only. Green and blue are filled with 0 and alpha with 1, giving (0.5,
    // 0, 0, 1).
    settings.gridlineColor = std::vector<float>{0.5f};
    GetParam().set(*plotter, settings, 1);
    EXPECT_FLOAT_EQ(written(1).gridlineWidth, 0.9f);
    EXPECT_EQ(written(1).gridlineColor, glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(written(1).axisColor, DarkModeDefaults().axisColor) << "unset colours come from the colour mode";
    // Both 0.4 checks look at places the call must not touch: the other band, and the other axis
    // of the same band.
    EXPECT_FLOAT_EQ(written(0).gridlineWidth, 0.4f);
    EXPECT_FLOAT_EQ(untouched(1).gridlineWidth, 0.4f);

    settings.gridlineWidth = 0.2f;
    GetParam().set(*plotter, settings, -2);  // from the bottom: the top band
    EXPECT_FLOAT_EQ(written(0).gridlineWidth, 0.2f);

    settings.gridlineWidth = 0.7f;
    // The bands hold 0.2 and 0.9 at this point, so finding 0.7 in both proves that each was
    // written by this call.
    GetParam().set(*plotter, settings, std::nullopt);
    EXPECT_FLOAT_EQ(written(0).gridlineWidth, 0.7f);
    EXPECT_FLOAT_EQ(written(1).gridlineWidth, 0.7f);
}

TEST_P(AxisSetter, RefusedSettingsLeaveEveryBandAsItWas) {
    // Remembered instead of written as a number, since the test only needs it to be the same after
    // the refusals.
    const int shortBandMin = written(1).minNumTicks;
    AxisSettings settings;
    // Zero is the largest minimum that is refused.
    settings.minNumTicks = 0;
    expectInvalidArgument([&] { GetParam().set(*plotter, settings, 1); }, "minNumTicks must be bigger than 0.");
    // A legal minimum again, so that the maximum of 51, one past the limit, is the only fault in
    // the settings. Index 7 does not exist with two bands and would end the process if it were
    // looked at first.
    settings.minNumTicks = 10;
    settings.maxNumTicks = 51;
    // The settings are checked before the index is resolved.
    expectInvalidArgument([&] { GetParam().set(*plotter, settings, 7); }, "maxNumTicks cannot be bigger than 50.");
    EXPECT_EQ(written(1).minNumTicks, shortBandMin);
    EXPECT_EQ(written(0).maxNumTicks, 12);

    settings.maxNumTicks = 5;  // a minimum above the maximum is the caller's business
    GetParam().set(*plotter, settings, 0);
    EXPECT_EQ(written(0).minNumTicks, 10);
    EXPECT_EQ(written(0).maxNumTicks, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, AxisSetter,
    testing::Values(
        AxisSetterCase{"X",
                       [](Plotter& p, const AxisSettings& s, std::optional<int> i) {
                           XAxisSettings x;
                           // Assigns only the shared base part; whatever XAxisSettings adds keeps
                           // its default. The setter takes the full x type, so the copy is needed.
                           static_cast<AxisSettings&>(x) = s;
                           p.setXAxisSettings(x, i);
                       },
                       &BandSettings::xAxis, &BandSettings::yAxis},
        AxisSetterCase{"Y",
                       [](Plotter& p, const AxisSettings& s, std::optional<int> i) {
                           YAxisSettings y;
                           // The same base-part copy for y. The two member pointers below are
                           // swapped against the x case.
                           static_cast<AxisSettings&>(y) = s;
                           p.setYAxisSettings(y, i);
                       },
                       &BandSettings::yAxis, &BandSettings::xAxis}),
    [](const auto& info) { return std::string(info.param.name); });

struct FatalIndexCase {
    const char* name;
    std::function<void(Plotter&)> call;
    const char* message;
};

class FatalIndex : public testing::TestWithParam<FatalIndexCase> {};

// A wrong band index exits instead of throwing, so each call runs in a child process and its error
// output is matched against the message as a pattern.
TEST_P(FatalIndex, EndsTheProcessWithTheWindowsMessage) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.3);
    EXPECT_EXIT(GetParam().call(plotter), testing::ExitedWithCode(1), GetParam().message);
}

// Two bands have the indices 0 and 1, which makes 2 the first one beyond.
const char* const kBeyond = "CRITICAL ERROR: The `linkedSubplotIdx`: 2 is larger than the number of plots: 2";

// Five setters share one message for an index that is too large. A negative index has its own:
// with two bands -2 still reaches the top band and -3 does not.
INSTANTIATE_TEST_SUITE_P(
    Calls, FatalIndex,
    testing::Values(
        FatalIndexCase{"XAxisSettings", [](Plotter& p) { p.setXAxisSettings(XAxisSettings{}, 2); }, kBeyond},
        FatalIndexCase{"YAxisSettings", [](Plotter& p) { p.setYAxisSettings(YAxisSettings{}, 2); }, kBeyond},
        FatalIndexCase{"CameraSettings", [](Plotter& p) { p.setCameraSettings(CameraSettings{}, 2); }, kBeyond},
        FatalIndexCase{"YLimits", [](Plotter& p) { p.setYLimits(1.0, 2.0, 2); }, kBeyond},
        FatalIndexCase{"PinYAxis", [](Plotter& p) { p.pinYAxis(true, 2); }, kBeyond},
        FatalIndexCase{"NegativeIndex", [](Plotter& p) { p.pinYAxis(false, -3); },
                       "The negative index -3is bigger than the number of subplots: 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The y mode and y limits sit in the same camera record as the speeds, so a setter that overwrote
// the whole record would lose limits set earlier.
TEST(CameraSettingsCall, ReplacesSpeedsAndAnchoringButKeepsTheYLimits) {
    Plotter plotter;
    plotter.addLinkedSubplot(0.3);
    // Has to come before the camera call, because the test is about limits that already exist.
    plotter.setYLimits(0.0, 100.0, 1);
    CameraSettings settings;
    settings.keyboardZoomSpeed = 5.0;
    settings.wheelZoomSpeed = 0.01;
    settings.zoomFromEdge = true;
    plotter.setCameraSettings(settings, 1);

    const BackendCameraSettings& changed = band(1).settings().camera;
    EXPECT_EQ(changed.keyboardZoomSpeed, 5.0);
    EXPECT_EQ(changed.wheelZoomSpeed, 0.01);
    EXPECT_TRUE(changed.zoomFromEdge);
    // Mode 2 is what setYLimits leaves behind; it must survive together with the limits 0 and 100.
    EXPECT_EQ(changed.yAxisMode, 2);
    EXPECT_EQ(changed.yMin, 0.0);
    EXPECT_EQ(changed.yMax, 100.0);
    EXPECT_EQ(band(0).settings().camera.keyboardZoomSpeed, 2.5);

    // NaN stands for any value that is not finite. No index is given, so the call is aimed at
    // every band, and band 0 must still hold its previous speed.
    settings.mouseZoomSpeed = std::nan("");
    expectInvalidArgument([&] { plotter.setCameraSettings(settings); },
                          "CameraSettings.mouseZoomSpeed must be a finite number.");
    EXPECT_EQ(band(0).settings().camera.mouseZoomSpeed, 0.012);

    // Default settings bring band 1 back from 5.0 to 2.5, which shows that a call replaces all
    // speeds and does not merge with the earlier ones.
    plotter.setCameraSettings(CameraSettings{});
    EXPECT_EQ(band(0).settings().camera.keyboardZoomSpeed, 2.5);
    EXPECT_EQ(band(1).settings().camera.keyboardZoomSpeed, 2.5);
}

// Colours arrive as short vectors and are stored as four components, with unset ones taken from
// the colour mode. Each block sets a few fields and checks both the given and the filled-in
// values.
TEST(CanvasSettingsCalls, AreConvertedWithTheColourModeAndKeptByTheCanvas) {
    PlotterArgs args;
    args.colorMode = ColorMode::dark;
    Plotter plotter(args);
    const DarkModeDefaults dark;

    CrosshairSettings crosshair;
    crosshair.on = false;
    crosshair.font = Font::Consola;
    crosshair.fontSize = 14;
    // Three components, so alpha is filled in as 1.
    crosshair.lineColor = std::vector<float>{0.0f, 0.0f, 1.0f};
    plotter.setCrosshairSettings(crosshair);
    const BackendCrosshairSettings& c = canvas().overlay().crosshairSettings();
    EXPECT_FALSE(c.on);
    EXPECT_EQ(c.font, Font::Consola);
    EXPECT_EQ(c.fontSize, 14);
    EXPECT_EQ(c.lineColor, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(c.fontColor, dark.fontColor);
    EXPECT_EQ(c.backgroundColor, dark.backgroundColor);

    HoverValueSettings hover;
    hover.mode = 1;
    // With all four components given, the alpha of 0.5 is kept as it is.
    hover.borderColor = std::vector<float>{1.0f, 0.0f, 0.0f, 0.5f};
    plotter.setHoverValueSettings(hover);
    const BackendHoverValueSettings& h = canvas().overlay().hoverValueSettings();
    EXPECT_EQ(h.mode, 1);
    EXPECT_EQ(h.borderColor, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(h.fontColor, dark.fontColor);

    DrawLineSettings drawLine;
    drawLine.lineWidth = 0.5f;
    plotter.setDrawLineSettings(drawLine);
    // Holds exactly although the setting is a float, because 0.5 has an exact binary form. A value
    // such as 0.1f would not equal 0.1 here.
    EXPECT_EQ(canvas().drawLineSettings().lineWidth, 0.5);
    // A drawn line without a colour of its own takes the font colour of the colour mode.
    EXPECT_EQ(canvas().drawLineSettings().color, dark.fontColor);

    // The first canvas was given font size 14; the new one shows 10, so the settings belong to a
    // single canvas.
    plotter.addSubplot(0, 1, 1, 1);
    EXPECT_EQ(subplotWindows().back()->canvas->overlay().crosshairSettings().fontSize, 10) << "other subplots keep the defaults";
}

struct RefusedCanvasCall {
    const char* name;
    std::function<void(Plotter&)> call;
    const char* message;
};

class RefusedCanvasSettings : public testing::TestWithParam<RefusedCanvasCall> {};

TEST_P(RefusedCanvasSettings, ThrowAtTheCallAndLeaveTheCanvasAsItWas) {
    Plotter plotter;
    // Copies the watched fields into a tuple, so the first snapshot does not change with the
    // canvas. A field missing from this list would not be checked, so a new refusal case may need
    // its field added here.
    const auto state = [] {
        const CentralOpenGlWidget& c = canvas();
        return std::tuple{c.overlay().crosshairSettings().font, c.overlay().crosshairSettings().fontSize, c.overlay().crosshairSettings().lineColor,
                          c.overlay().hoverValueSettings().font, c.overlay().hoverValueSettings().mode, c.overlay().hoverValueSettings().borderColor,
                          c.drawLineSettings().lineWidth, c.drawLineSettings().color};
    };
    const auto before = state();
    expectInvalidArgument([&] { GetParam().call(plotter); }, GetParam().message);
    EXPECT_EQ(state(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedCanvasSettings,
    testing::Values(RefusedCanvasCall{"CrosshairFont",
                                      [](Plotter& p) {
                                          CrosshairSettings s;
                                          // A legal change beside the bad font. A setter that
                                          // stored fields before checking them all would leave 20
                                          // behind and change the snapshot.
                                          s.fontSize = 20;
                                          s.font = static_cast<Font>(2);
                                          p.setCrosshairSettings(s);
                                      },
                                      "Invalid font."},
                    RefusedCanvasCall{"CrosshairColour",
                                      [](Plotter& p) {
                                          CrosshairSettings s;
                                          // Two components are a legal length, so the entry 1.1
                                          // above the range is what gets refused.
                                          s.lineColor = std::vector<float>{0.1f, 1.1f};
                                          p.setCrosshairSettings(s);
                                      },
                                      "Color RGBA entries must be a value between 0 and 1."},
                    RefusedCanvasCall{"HoverFont",
                                      [](Plotter& p) {
                                          HoverValueSettings s;
                                          // The legal mode again serves to reveal a partly applied
                                          // call.
                                          s.mode = 2;
                                          s.font = static_cast<Font>(-1);
                                          p.setHoverValueSettings(s);
                                      },
                                      "Invalid font."},
                    RefusedCanvasCall{"HoverColour",
                                      [](Plotter& p) {
                                          HoverValueSettings s;
                                          // An empty vector differs from an unset colour: unset
                                          // falls back to the colour mode, whereas empty is
                                          // refused for its length.
                                          s.borderColor = std::vector<float>{};
                                          p.setHoverValueSettings(s);
                                      },
                                      "Color must be an array of length 1-4 (RGBA)"},
                    RefusedCanvasCall{"DrawLineColour",
                                      [](Plotter& p) {
                                          DrawLineSettings s;
                                          s.lineWidth = 2.0f;
                                          // One component too many; the line width of 2 set above
                                          // must not be kept either.
                                          s.color = std::vector<float>{0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
                                          p.setDrawLineSettings(s);
                                      },
                                      "Color must be an array of length 1-4 (RGBA)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackgroundColorCall, RepaintsOnlyTheActiveSubplot) {
    PlotterArgs args;
    args.width = 400;
    args.height = 300;
    Plotter plotter(args);
    // Taken before the call, to show at the end that only the subplot's own style sheet changed.
    const QString mainWindowSheet = plotterWindow()->styleSheet();
    plotter.setBackgroundColor({0.0f, 0.0f, 1.0f});

    // No plot has been added, so the middle pixel of the canvas shows the background alone.
    const FrameBufferData frame = plotter._grabFrameBuffer(0, 0);
    EXPECT_THAT(pixelAt(frame, frame.width / 2, frame.height / 2), ElementsAre(0, 0, 255, 255));
    // The style sheet scales each component by 255 and prints six decimals, so 1.0 becomes
    // 255.000000. Alpha was not passed and is filled in as 1.
    EXPECT_EQ(firstSubplot().styleSheet().toStdString(),
              "background-color: rgba(0.000000, 0.000000, 255.000000, 255.000000);");
    EXPECT_EQ(plotterWindow()->styleSheet(), mainWindowSheet) << "the main window keeps its background";

    // Added after the blue was set, yet its middle pixel is white: the colour does not pass on to
    // later subplots.
    plotter.addSubplot(0, 1, 1, 1);
    const FrameBufferData other = plotter._grabFrameBuffer(0, 1);
    EXPECT_THAT(pixelAt(other, other.width / 2, other.height / 2), ElementsAre(255, 255, 255, 255));
}

TEST(SettingsCalls, ActOnTheActiveSubplotOnly) {
    Plotter plotter;
    // The new subplot becomes the active one, so every call below is meant for it and none for the
    // first.
    plotter.addSubplot(0, 1, 1, 1);
    PlotWrapperWidget& first = *subplotWindows().front();
    PlotWrapperWidget& second = *subplotWindows().back();
    const std::vector<float> values = tenToTwenty();
    plotter.line(values);

    YAxisSettings axis;
    axis.gridlineWidth = 0.9f;
    plotter.setYAxisSettings(axis);
    plotter.setYLimits(0.0, 50.0);
    plotter.setTitle("second");
    plotter.linkYAxis(true);

    // Goes through each window's own canvas, because band() looks at the first subplot only.
    const LinkedSubplot& changed = *second.canvas->renderManager()->bands().front();
    const LinkedSubplot& untouched = *first.canvas->renderManager()->bands().front();
    EXPECT_FLOAT_EQ(changed.settings().yAxis.gridlineWidth, 0.9f);
    EXPECT_FLOAT_EQ(untouched.settings().yAxis.gridlineWidth, 0.4f);
    // Mode 0 is the pinned state a band starts in. Both setYLimits and linkYAxis would have moved
    // it to another mode.
    EXPECT_EQ(untouched.settings().camera.yAxisMode, 0);
    EXPECT_TRUE(second.titleLabel->isVisible());
    EXPECT_FALSE(first.titleLabel->isVisible());
    EXPECT_TRUE(canvasState(second).yAxesLinked());
    EXPECT_FALSE(canvasState(first).yAxesLinked());
}

struct FatalColourCase {
    std::vector<float> color;
    const char* message;
};

class FatalBackgroundColour : public testing::TestWithParam<FatalColourCase> {};

// The canvas settings throw on a bad colour, but this setter exits, so the call has to run in a
// child process.
TEST_P(FatalBackgroundColour, EndsTheProcessWithTheColourMessage) {
    Plotter plotter;
    EXPECT_EXIT(plotter.setBackgroundColor(GetParam().color), testing::ExitedWithCode(1), GetParam().message);
}

// The messages are matched as regular expressions, hence the escaped brackets. The first case
// passes an empty colour and the second one an entry of 1.5.
INSTANTIATE_TEST_SUITE_P(
    Colours, FatalBackgroundColour,
    testing::Values(
        FatalColourCase{{}, "CRITICAL ERROR: Color must be an array of size 1-4 \\(that will fill RGBA array"},
        FatalColourCase{{0.5f, 1.5f}, "CRITICAL_ERROR: RGBA color must be in the range \\[0, 1\\]"}));

// The y modes seen here are 0 for pinned, 1 for bounded by the data with some room to spare, and 2
// for bounds given through setYLimits.
class YAxisModes : public testing::Test {
protected:
    void SetUp() override { plotter.addLinkedSubplot(0.3); }
    // Gives both bands the same values, so the same data limits can be expected of either.
    void plotBoth() {
        plotter.line(values, std::nullopt, std::nullopt, 0);
        plotter.line(values, std::nullopt, std::nullopt, 1);
    }
    static void expectDataLimits(const LinkedSubplot& b) {
        EXPECT_EQ(b.settings().camera.yAxisMode, 1);
        EXPECT_DOUBLE_EQ(b.settings().camera.yMin, 9.5);
        EXPECT_DOUBLE_EQ(b.settings().camera.yMax, 20.5);
    }

    Plotter plotter;
    const std::vector<float> values = tenToTwenty();
};

TEST_F(YAxisModes, UnpinningAPlottedBandBoundsItsViewByTheDataAtOnce) {
    plotBoth();
    plotter.pinYAxis(false, 1);
    expectDataLimits(band(1));
    EXPECT_EQ(band(0).settings().camera.yAxisMode, 0);

    const Camera& view = band(1).view();
    // Kept to show that a drag against the lower limit stops the view and does not squeeze it.
    const double height = view.getViewHeight();
    // Dragged down by many times the band's height.
    band(1).panByDrag(0.0, -1e5, true);
    EXPECT_DOUBLE_EQ(view.bottom, 9.5);
    EXPECT_DOUBLE_EQ(view.getViewHeight(), height);

    // Without an index both bands are pinned: band 1 leaves mode 1 and band 0 stays in mode 0.
    plotter.pinYAxis(true);
    EXPECT_EQ(band(0).settings().camera.yAxisMode, 0);
    EXPECT_EQ(band(1).settings().camera.yAxisMode, 0);
}

TEST_F(YAxisModes, UnpinningBeforeThePlotsBoundsByEachPlotAdded) {
    // The mode changes at once, but its limits stay NaN until a plot brings data to work them out
    // from.
    plotter.pinYAxis(false);
    EXPECT_EQ(band(0).settings().camera.yAxisMode, 1);
    EXPECT_TRUE(std::isnan(band(0).settings().camera.yMin)) << "no data to bound by yet";
    plotBoth();
    expectDataLimits(band(0));
    expectDataLimits(band(1));
}

TEST_F(YAxisModes, LinkingUnpinsEveryBandEitherWay) {
    plotBoth();
    // Puts the bands in different modes, 2 and 0, before linking. Both must end in mode 1, so
    // linking discards the limits 0 to 100.
    plotter.setYLimits(0.0, 100.0, 0);
    plotter.linkYAxis(true);
    EXPECT_TRUE(canvasState(firstSubplot()).yAxesLinked());
    expectDataLimits(band(0));
    expectDataLimits(band(1));

    // Pinning sets both bands back to mode 0; the data limits found afterwards must therefore come
    // from the unlinking call itself.
    plotter.pinYAxis(true);
    plotter.linkYAxis(false);
    EXPECT_FALSE(canvasState(firstSubplot()).yAxesLinked());
    expectDataLimits(band(0));
    expectDataLimits(band(1));

    // Linked again first, so the new subplot cannot be unlinked merely because the old one was.
    plotter.linkYAxis(true);
    plotter.addSubplot(0, 1, 1, 1);
    EXPECT_FALSE(canvasState(*subplotWindows().back()).yAxesLinked()) << "other subplots are not linked";
}

}  // namespace
