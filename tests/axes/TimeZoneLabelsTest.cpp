#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/LinkedSubplot.h"
#include "scene/RenderManager.h"
#include "support/PlotterWidgets.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr int kHours = 60;
// 12:00 UTC on 8 March 2024: New York moves from UTC-5 to UTC-4 at 7:00 UTC
// on 10 March, 43 hours later.
const sys_seconds kFirstHour = sys_days{2024y / 3 / 8} + 12h;
const sys_seconds kDaylightSaving = sys_days{2024y / 3 / 10} + 7h;

std::vector<TimePoint> hourlyInstants() {
    std::vector<TimePoint> points;
    for (int i = 0; i < kHours; ++i) {
        points.push_back(TimePoint{kFirstHour + std::chrono::hours(i)});
    }
    return points;
}

// The same hours as New York's clocks show them, written as if UTC.
std::vector<TimePoint> newYorkWallClock() {
    std::vector<TimePoint> points;
    for (int i = 0; i < kHours; ++i) {
        const sys_seconds instant = kFirstHour + std::chrono::hours(i);
        points.push_back(TimePoint{instant - (instant < kDaylightSaving ? 5h : 4h)});
    }
    return points;
}

FrameBufferData chart(const std::vector<TimePoint>& dates, const std::string& zone) {
    PlotterArgs args;
    args.width = 900;
    args.height = 400;
    Plotter plotter(args);
    // The labels under the whole series: a plain first view would show these
    // hours in its right part only.
    CameraSettings camera;
    camera.showShortSeriesWhole = true;
    plotter.setCameraSettings(camera);
    std::vector<float> values(kHours);
    for (int i = 0; i < kHours; ++i) {
        values[static_cast<std::size_t>(i)] = static_cast<float>(i % 7);
    }
    plotter.line(values, dates);
    XAxisSettings settings;
    settings.timeZone = zone;
    plotter.setXAxisSettings(settings);
    return plotter._grabFrameBuffer(0, 0);
}

// The chart, its data and ticks alike, differs only in the label texts: New
// York labels of the true instants must look like UTC labels of New York's
// clock, across the hour the clocks skip.
TEST(TimeZoneLabels, ShowNewYorksClockAcrossTheDaylightSavingChange) {
    const FrameBufferData inNewYork = chart(hourlyInstants(), "America/New_York");
    const FrameBufferData wallClock = chart(newYorkWallClock(), "UTC");
    const FrameBufferData inUtc = chart(hourlyInstants(), "UTC");
    ASSERT_EQ(inNewYork.bytes.size(), wallClock.bytes.size());
    EXPECT_TRUE(inNewYork.bytes == wallClock.bytes) << "New York labels differ from New York's clock";
    EXPECT_FALSE(inNewYork.bytes == inUtc.bytes) << "the zone changed no label";
}

TEST(TimeZoneLabels, UnknownZoneIsRefusedAndChangesNothing) {
    Plotter plotter;
    const std::vector<TimePoint> dates = hourlyInstants();
    const std::vector<float> values(kHours, 1.0f);
    plotter.line(values, dates);
    XAxisSettings newYork;
    newYork.timeZone = "America/New_York";
    plotter.setXAxisSettings(newYork);
    XAxisSettings unknown;
    unknown.timeZone = "America/Gotham";
    unknown.showGridlines = false;
    try {
        plotter.setXAxisSettings(unknown);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Unknown time zone \"America/Gotham\": give an IANA name such as \"America/New_York\", or \"UTC\".");
    }
    EXPECT_EQ(firstRenderManager().sharedXData().timeZone().name(), "America/New_York");
    EXPECT_TRUE(firstRenderManager().bands().front()->settings().xAxis.showGridlines);
}

}  // namespace
