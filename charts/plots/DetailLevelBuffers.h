#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "plots/GrowingLevels.h"
#include "plots/IndexRange.h"
#include "plots/LevelCascade.h"
#include "plots/RawRecordWindow.h"
#include "shaders/GlBuffer.h"

class QOpenGLFunctions_3_3_Core;

// The levels of detail of one series on the GPU: one buffer per level, each
// bucket laid out as its summary's floats (BucketSummaries.h), built once and
// written in parts, so building never holds more than a few parts of a level
// in memory. A long series is built in chunks of points on several threads
// at once, each chunk's lower levels in one pass over its points; the levels
// above a chunk's width are then merged from its widest level.
//
// The finest kWindowedLevels levels hold seven eighths of all buckets, but a
// level is drawn only while its buckets are about a pixel wide, so a frame
// draws a few screen-widths of them at most. A built series keeps those
// levels on the GPU only for a window of buckets around the last drawn
// (RawRecordWindow), made from the points when a draw needs others, which
// reads a bounded number of points. A growing series keeps every level whole,
// as its CPU copy has them all. Needs the canvas's GL context current while
// built, covered and destroyed.
class DetailLevelBuffers {
public:
    // Levels kept as windows around the view once built: a bucket of the
    // widest of them holds 16 points, so a window, a few screen-widths of
    // buckets, is made from a few hundred thousand points at most.
    static constexpr int kWindowedLevels = 3;

    DetailLevelBuffers(QOpenGLFunctions_3_3_Core& gl, int pointCount, int floatsPerBucket);

    DetailLevelBuffers(const DetailLevelBuffers&) = delete;
    DetailLevelBuffers& operator=(const DetailLevelBuffers&) = delete;

    // summaryAt(i) gives point i as a Summary, for i in [0, pointCount); it
    // is called from several threads at once.
    template <typename Summary, typename SummaryAt>
    void build(SummaryAt summaryAt) {
        const int levelCount = static_cast<int>(levels.size());
        if (levelCount == 0) {
            return;
        }
        const int inChunks = std::min(levelCount, kChunkLevels);
        const int windowed = std::min(levelCount, kWindowedLevels);
        for (int k = 0; k < windowed; ++k) {
            windows.push_back(std::make_unique<RawRecordWindow>(
                gl, Summary::kFloats,
                [k, count = pointCount, summaryAt](int first, int end, std::vector<float>& out) {
                    for (const Summary& bucket : utils_levelBuckets<Summary>(k, first, end, count, summaryAt)) {
                        for (float f : bucket.floats()) {
                            out.push_back(f);
                        }
                    }
                }));
        }
        const int chunkCount = (pointCount + kChunkPoints - 1) / kChunkPoints;
        // Chunks in flight at once, each building into a slot of its own. The
        // workSlots are made here and reused, so the threads allocate nothing
        // that would stay with them once freed.
        const int parallel = std::min(chunkCount, std::clamp(static_cast<int>(std::thread::hardware_concurrency()),
                                                             1, kMaxThreads));
        std::vector<ChunkLevels<Summary>> workSlots;
        workSlots.reserve(static_cast<std::size_t>(parallel));
        for (int slot = 0; slot < parallel; ++slot) {
            workSlots.emplace_back(windowed, inChunks, std::min(pointCount, kChunkPoints));
        }
        const auto buildChunk = [&summaryAt, &workSlots, parallel, inChunks, this](int chunk) {
            ChunkLevels<Summary>& built = workSlots[static_cast<std::size_t>(chunk % parallel)];
            built.clear();
            LevelCascade<Summary, ChunkLevels<Summary>> cascade(inChunks, built);
            const int end = std::min(pointCount, (chunk + 1) * kChunkPoints);
            for (int i = chunk * kChunkPoints; i < end; ++i) {
                cascade.add(summaryAt(i));
            }
            cascade.finish();
        };
        std::deque<std::future<void>> running;
        std::vector<Summary> widest;
        int next = 0;
        for (int done = 0; done < chunkCount; ++done) {
            while (next < chunkCount && static_cast<int>(running.size()) < parallel) {
                // Where no thread can be had, the chunk is built here when its turn comes.
                const std::launch policy =
                    chunkCount > 1 ? std::launch::async | std::launch::deferred : std::launch::deferred;
                running.push_back(std::async(policy, buildChunk, next++));
            }
            running.front().get();
            running.pop_front();
            const ChunkLevels<Summary>& chunk = workSlots[static_cast<std::size_t>(done % parallel)];
            for (int k = windowed; k < inChunks; ++k) {
                for (const Summary& bucket : chunk.levels[static_cast<std::size_t>(k)]) {
                    (*this)(k, bucket);
                }
            }
            if (inChunks < levelCount) {
                const auto& top = chunk.levels.back();
                widest.insert(widest.end(), top.begin(), top.end());
            }
        }
        for (int k = inChunks; k < levelCount; ++k) {
            std::vector<Summary> above(static_cast<std::size_t>(utils_bucketCount(pointCount, k)));
            for (std::size_t b = 0; b < above.size(); ++b) {
                above[b] = utils_bucketAbove(widest, static_cast<int>(b));
                (*this)(k, above[b]);
            }
            widest = std::move(above);
        }
        finishLevels();
    }

    // A growing series: gives each level of `cpu` a buffer (its room doubling
    // as the level grows) and writes only the buckets changed since the last
    // call, or the whole level when its buffer had to grow.
    template <typename Summary>
    void upload(GrowingLevels<Summary>& cpu) {
        windows.clear();
        while (static_cast<int>(levels.size()) < cpu.levelCount()) {
            levels.push_back(Level{std::make_unique<GlBuffer>(gl), 0, 0, {}});
        }
        for (int k = 0; k < cpu.levelCount(); ++k) {
            const std::vector<Summary>& buckets = cpu.level(k);
            Level& target = levels[static_cast<std::size_t>(k)];
            const std::size_t needed = buckets.size() * Summary::kFloats;
            std::size_t first = static_cast<std::size_t>(cpu.firstUnsent(k));
            if (needed > target.capacityFloats) {
                target.capacityFloats = std::max(needed, 2 * target.capacityFloats);
                target.buffer->allocateStatic(target.capacityFloats * sizeof(float));
                first = 0;
            }
            target.writtenFloats = first * Summary::kFloats;
            for (std::size_t b = first; b < buckets.size(); ++b) {
                (*this)(k, buckets[b]);
            }
            flush(static_cast<std::size_t>(k));
            target.pending = {};
        }
        cpu.markSent();
    }

    // Levels drawing may choose from: none while switched off.
    int levelCount() const { return enabled ? static_cast<int>(levels.size()) : 0; }
    void setEnabled(bool on) { enabled = on; }
    GlBuffer& buffer(int level) {
        const auto k = static_cast<std::size_t>(level);
        return k < windows.size() ? windows[k]->buffer() : *levels[k].buffer;
    }
    // Makes buffer(level) hold the buckets `buckets` of the level; gives the
    // bucket number of the buffer's first bucket (0 for a whole level).
    int cover(int level, IndexRange buckets);

    // The cascade's sink.
    template <typename Summary>
    void operator()(int level, const Summary& summary) {
        Level& target = levels[static_cast<std::size_t>(level)];
        for (float f : summary.floats()) {
            target.pending.push_back(f);
        }
        if (target.pending.size() >= kPartFloats) {
            flush(static_cast<std::size_t>(level));
        }
    }

private:
    // Floats written per part: small beside any level worth having, and few
    // enough that the parts of every level held at once while a series is
    // built cost little.
    static constexpr std::size_t kPartFloats = 1 << 14;
    // Points of a chunk, and the levels it builds: the widest of those levels
    // has one bucket per chunk, so every chunk's buckets are whole buckets of
    // the series but the last.
    static constexpr int kChunkPoints = 1 << 18;
    static constexpr int kChunkLevels =
        std::countr_zero(static_cast<unsigned>(kChunkPoints / kFirstLevelBucketWidth)) + 1;
    static_assert(utils_bucketWidth(kChunkLevels - 1) == kChunkPoints);
    static constexpr int kMaxThreads = 16;

    // A chunk's levels from firstKept on, as the cascade hands them on; the
    // windowed levels below are made when drawn.
    template <typename Summary>
    struct ChunkLevels {
        ChunkLevels(int firstKept, int levelCount, int points)
            : firstKept(firstKept), levels(static_cast<std::size_t>(levelCount)) {
            for (int k = firstKept; k < levelCount; ++k) {
                levels[static_cast<std::size_t>(k)].reserve(
                    static_cast<std::size_t>(utils_bucketCount(points, k)));
            }
        }
        void operator()(int level, const Summary& summary) {
            if (level >= firstKept) {
                levels[static_cast<std::size_t>(level)].push_back(summary);
            }
        }
        void clear() {
            for (auto& level : levels) {
                level.clear();
            }
        }
        int firstKept;
        std::vector<std::vector<Summary>> levels;
    };

    struct Level {
        std::unique_ptr<GlBuffer> buffer;
        std::size_t writtenFloats = 0;
        std::size_t capacityFloats = 0;
        std::vector<float> pending;
    };

    void flush(std::size_t level);
    // Writes what is left and frees the parts' room.
    void finishLevels();

    QOpenGLFunctions_3_3_Core& gl;
    int pointCount;
    std::vector<Level> levels;
    // The windows of the finest levels of a built series; none once it grows.
    std::vector<std::unique_ptr<RawRecordWindow>> windows;
    bool enabled = true;
};
