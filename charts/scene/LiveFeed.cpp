/*
 * Passes points from feeding threads to the GUI thread under one mutex. Each publication raises
 * the generation, which take returns beside the queue so that commands checked against an earlier
 * layout can be told apart.
 */
#include "scene/LiveFeed.h"

#include <utility>

void LiveFeed::setWake(std::function<void()> newWake) {
    std::lock_guard lock(mutex);
    wake = std::move(newWake);
}

void LiveFeed::publishLayout(std::vector<bool> candlePlots, int scatterPlots, int dateKind, int pointCount,
                             std::optional<TimePoint> newestTimePoint) {
    std::lock_guard lock(mutex);
    layout.candlePlots = std::move(candlePlots);
    layout.scatterPlots = scatterPlots;
    layout.dateKind = dateKind;
    layout.pointCount = pointCount;
    layout.newestTimePoint = newestTimePoint;
    ++layout.generation;
}

void LiveFeed::close() { publishLayout({}, 0, 0, 0); }

std::pair<std::vector<LiveFeed::Command>, int> LiveFeed::take() {
    std::lock_guard lock(mutex);
    std::vector<Command> taken;
    taken.swap(queue);
    return {std::move(taken), layout.generation};
}

// The first plot stands for all: 3 opens and an empty y count as 3, and no plots count as 0.
long long LiveFeed::countOf(const LivePoints& points) {
    if (points.plots.empty()) {
        return 0;
    }
    const LivePlotValues& first = points.plots.front();
    return static_cast<long long>(first.y.empty() ? first.open.size() : first.y.size());
}
