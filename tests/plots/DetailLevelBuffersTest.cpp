#include "plots/DetailLevelBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "plots/BucketSummaries.h"
#include "plots/GrowingLevels.h"
#include "support/GlTestContext.h"

namespace {

// Floats [firstFloat, firstFloat + floats) of a buffer.
std::vector<float> readBack(QOpenGLFunctions_3_3_Core& gl, GlBuffer& buffer, std::size_t firstFloat,
                            std::size_t floats) {
    std::vector<float> values(floats);
    buffer.bindAsArrayBuffer();
    gl.glGetBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstFloat * sizeof(float)),
                          static_cast<GLsizeiptr>(floats * sizeof(float)), values.data());
    return values;
}

// Lengths around the chunks the levels are built in (2^18 points), so that
// series of one chunk, of whole chunks and of a ragged last chunk, and levels
// above a chunk's width, are all built.
class ChunkedLevels : public testing::TestWithParam<int> {};

// Built on several threads in chunks, the levels equal those of a series
// grown point by point, bit for bit: the same buckets merged in the same order.
TEST_P(ChunkedLevels, EqualTheLevelsOfTheSameSeriesGrownPointByPoint) {
    const int count = GetParam();
    std::vector<float> open(static_cast<std::size_t>(count)), high(open.size()), low(open.size()),
        close(open.size());
    std::mt19937 rng(11);
    std::normal_distribution<float> step(0.0f, 1.0f);
    float price = 100.0f;
    for (std::size_t i = 0; i < open.size(); ++i) {
        open[i] = price;
        price += step(rng);
        close[i] = i % 100'003 == 7 ? std::nanf("") : price;
        high[i] = std::max(open[i], price) + 0.5f;
        low[i] = std::min(open[i], price) - 0.5f;
    }
    const auto summaryAt = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        return CandleSummary::fromCandle(open[k], high[k], low[k], close[k]);
    };

    GlTestContext context;
    DetailLevelBuffers built(context.gl(), count, CandleSummary::kFloats);
    built.build<CandleSummary>(summaryAt);
    GrowingLevels<CandleSummary> grown;
    grown.update(count, 0, summaryAt);

    ASSERT_EQ(built.levelCount(), grown.levelCount());
    for (int k = 0; k < grown.levelCount(); ++k) {
        const std::vector<CandleSummary>& expected = grown.level(k);
        const int buckets = static_cast<int>(expected.size());
        // The whole level, then (a windowed level moving its window) a few
        // buckets in the middle and the last ones.
        for (const IndexRange range : {IndexRange{0, buckets}, IndexRange{buckets / 3, std::min(buckets - buckets / 3, 700)},
                                       IndexRange{std::max(0, buckets - 5), std::min(buckets, 5)}}) {
            const int bufferFirst = built.cover(k, range);
            const std::vector<float> drawn =
                readBack(context.gl(), built.buffer(k),
                         static_cast<std::size_t>(range.first - bufferFirst) * CandleSummary::kFloats,
                         static_cast<std::size_t>(range.count) * CandleSummary::kFloats);
            std::vector<float> wanted;
            for (int b = range.first; b < range.first + range.count; ++b) {
                for (float f : expected[static_cast<std::size_t>(b)].floats()) {
                    wanted.push_back(f);
                }
            }
            ASSERT_EQ(std::memcmp(drawn.data(), wanted.data(), drawn.size() * sizeof(float)), 0)
                << "level " << k << " from bucket " << range.first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ChunkedLevels, testing::Values(1'000, 1 << 18, 3 << 18, (5 << 18) + 12'345));

}  // namespace
