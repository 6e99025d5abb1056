#include "scene/LiveFeed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "api/LivePointsValidation.h"

namespace {

LivePoints pointOf(float y) { return {{{{}, {}, {}, {}, {y}}}, {}}; }

void check(const LivePoints& points, const LiveLayout& layout) { checkLivePoints(points, layout, false); }

// Feeding threads push while the GUI thread takes and, now and then,
// republishes the layout (a plot added): every accepted point comes out once,
// each thread's in its order, and each command names the layout it was
// checked against. Also run once under ThreadSanitizer (see docs/testing.md).
TEST(LiveFeed, FeedersAndTheGuiThreadShareTheQueueWithoutLosingPoints) {
    LiveFeed feed;
    std::atomic<int> wakes = 0;
    feed.setWake([&wakes] { ++wakes; });
    feed.publishLayout({false}, 0, 0, 1);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 3000;
    std::atomic<int> running = kThreads;
    std::vector<std::thread> feeders;
    for (int t = 0; t < kThreads; ++t) {
        feeders.emplace_back([&feed, &running, t] {
            for (int i = 0; i < kPerThread; ++i) {
                feed.push(LiveFeed::Change::Append, pointOf(static_cast<float>(t * 100000 + i)), check);
            }
            --running;
        });
    }
    std::vector<int> nextOfThread(kThreads, 0);
    int taken = 0;
    int takes = 0;
    int generationsSeen = 0;
    while (running > 0 || taken < kThreads * kPerThread) {
        auto [commands, generation] = feed.take();
        ++takes;
        for (const LiveFeed::Command& command : commands) {
            ASSERT_LE(command.generation, generation);
            const int value = static_cast<int>(command.points.plots.front().y.front());
            const int thread = value / 100000;
            ASSERT_EQ(value % 100000, nextOfThread[static_cast<std::size_t>(thread)]);
            ++nextOfThread[static_cast<std::size_t>(thread)];
            ++taken;
        }
        // From the first take on, so a fast drain still sees a new layout.
        if (takes % 50 == 1) {
            feed.publishLayout({false}, 0, 0, 1 + taken);
            ++generationsSeen;
        }
    }
    for (std::thread& feeder : feeders) {
        feeder.join();
    }
    EXPECT_EQ(taken, kThreads * kPerThread);
    EXPECT_GT(generationsSeen, 0);
    // At most one wake per burst: never more than the pushes.
    EXPECT_GE(wakes.load(), 1);
    EXPECT_LE(wakes.load(), kThreads * kPerThread);
}

TEST(LiveFeed, ARefusedPushQueuesNothingAndAClosedFeedRefusesEverything) {
    LiveFeed feed;
    feed.publishLayout({true}, 0, 0, 1);
    EXPECT_THROW(feed.push(LiveFeed::Change::Append, pointOf(1), check), std::invalid_argument);
    EXPECT_TRUE(feed.take().first.empty());
    feed.close();
    EXPECT_THROW(feed.push(LiveFeed::Change::Append, pointOf(1), check), std::runtime_error);
}

}  // namespace
