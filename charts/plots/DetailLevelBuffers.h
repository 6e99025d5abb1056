#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "plots/GrowingLevels.h"
#include "plots/LevelCascade.h"
#include "shaders/GlBuffer.h"

class QOpenGLFunctions_3_3_Core;

// The levels of detail of one series on the GPU: one buffer per level, each
// bucket laid out as its summary's floats (BucketSummaries.h), built once in
// one pass over the points and written in parts, so building never holds more
// than a small part of a level in memory. Needs the canvas's GL context
// current while built and destroyed.
class DetailLevelBuffers {
public:
    DetailLevelBuffers(QOpenGLFunctions_3_3_Core& gl, int pointCount, int floatsPerBucket);

    DetailLevelBuffers(const DetailLevelBuffers&) = delete;
    DetailLevelBuffers& operator=(const DetailLevelBuffers&) = delete;

    // summaryAt(i) gives point i as a Summary, for i in [0, pointCount).
    template <typename Summary, typename SummaryAt>
    void build(SummaryAt summaryAt) {
        LevelCascade<Summary, DetailLevelBuffers> cascade(static_cast<int>(levels.size()), *this);
        for (int i = 0; i < pointCount; ++i) {
            cascade.add(summaryAt(i));
        }
        cascade.finish();
        finishLevels();
    }

    // A growing series: gives each level of `cpu` a buffer (its room doubling
    // as the level grows) and writes only the buckets changed since the last
    // call, or the whole level when its buffer had to grow.
    template <typename Summary>
    void upload(GrowingLevels<Summary>& cpu) {
        while (static_cast<int>(levels.size()) < cpu.levelCount()) {
            levels.push_back(Level{std::make_unique<GlBuffer>(gl)});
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
    GlBuffer& buffer(int level) { return *levels[static_cast<std::size_t>(level)].buffer; }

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
    // Floats written per part: small beside any level worth having.
    static constexpr std::size_t kPartFloats = 1 << 16;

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
    bool enabled = true;
};
