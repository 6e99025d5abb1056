#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "settings/PlotterSettings.h"

// What the points fed to a canvas are checked against: the kind of each of
// its growing plots (every kind but scatter), in feeding order, its number of
// scatter plots, and how its x axis is labelled. Published by the GUI thread whenever a plot is added.
struct LiveLayout {
    // One entry per growing plot: true for candlesticks.
    std::vector<bool> candlePlots;
    // Scatter plots, which take markers rather than points.
    int scatterPlots = 0;
    // SharedXData::kIndexDates, kStringDates or kTimePointDates.
    int dateKind = 0;
    // Points the canvas will have once everything queued is applied.
    long long pointCount = 0;
    // The newest time-point date then, on an axis of time points with any.
    std::optional<TimePoint> newestTimePoint;
    // Changes with every publication: points checked against an older layout
    // no longer fit the canvas's plots.
    int generation = 0;
};

// Points fed to one canvas from any thread, held until the GUI thread applies
// them at the start of the canvas's next frame, in the order they came. Every
// call is checked against the layout under the same lock that queues it, so a
// refused call changes nothing and an accepted one fits the canvas it meets.
class LiveFeed {
public:
    enum class Change { Append, UpdateNewest };
    struct Command {
        Change change;
        LivePoints points;
        int generation;
    };

    // Called, from the feeding thread, when the queue stops being empty: asks
    // the GUI thread for a frame. One call per burst, however long.
    void setWake(std::function<void()> wake);

    // GUI thread.
    void publishLayout(std::vector<bool> candlePlots, int scatterPlots, int dateKind, int pointCount,
                       std::optional<TimePoint> newestTimePoint = std::nullopt);
    // The canvas is gone: every later call is refused.
    void close();

    // Any thread. check(points, layout) throws to refuse the points.
    template <typename Check>
    void push(Change change, LivePoints points, Check check) {
        std::function<void()> wakeNow;
        {
            std::lock_guard lock(mutex);
            check(points, layout);
            if (change == Change::Append) {
                layout.pointCount += countOf(points);
                if (const auto* times = std::get_if<std::vector<TimePoint>>(&points.dates); times && !times->empty()) {
                    layout.newestTimePoint = times->back();
                }
            }
            if (queue.empty()) {
                wakeNow = wake;
            }
            queue.push_back({change, std::move(points), layout.generation});
        }
        if (wakeNow) {
            wakeNow();
        }
    }

    // GUI thread: everything queued, oldest first, and the generation of the
    // current layout.
    std::pair<std::vector<Command>, int> take();

private:
    static long long countOf(const LivePoints& points);

    std::mutex mutex;
    LiveLayout layout;
    std::vector<Command> queue;
    std::function<void()> wake;
};
