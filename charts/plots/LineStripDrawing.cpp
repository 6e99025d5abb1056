/*
 * Draws line strips, either as plain GL lines or as thick segments of two triangles each. For a
 * thick line no vertex attributes are used: draw sets the range uniforms, makes sure enough
 * segment indices exist, and binds the records as a buffer texture for the shader to read. Where
 * the range ends beyond what the texture can address, readableSource first copies it to the start
 * of a buffer of its own. The index and copy buffers are kept between draws and only grow.
 */
#include "plots/LineStripDrawing.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "core/BandView.h"
#include "shaders/Program.h"

namespace {

// Two triangles a segment over its four corners: (0, 1, 2) and (2, 1, 3).
constexpr std::array<GLuint, 6> kSegmentCorners{0, 1, 2, 2, 1, 3};
// Wide, so that the index count of a long range can be compared with the GLsizei limit before it
// is narrowed.
constexpr long long kIndicesPerSegment = static_cast<long long>(kSegmentCorners.size());
constexpr GLuint kCornersPerSegment = 4;

// Share of the window's plotting height the band has, as the shader sees it.
double heightShare(const BandView& view) { return view.heightProportion * view.plottingShareOfWindowHeight; }

}  // namespace

double utils_thickLineReachPixels(const BandView& view, double width, double miterLimit) {
    // The shader's half-thickness, from clip units (2 per band height) to pixels.
    const double bandHeightPixels = view.plotWidthPixels / view.aspectRatio;
    // With width 1, a height share of 0.5 and a band 400 pixels high this gives 0.01 clip units,
    // which is 2 pixels.
    const double halfWidthPixels = width / 100.0 / heightShare(view) * 0.5 * bandHeightPixels / 2.0;
    // The limit counts as at least 1, because the line's edge lies half a width out even without a
    // mitre. One pixel is added as margin: 2 pixels and a limit of 4 give 9.
    return halfWidthPixels * std::max(miterLimit, 1.0) + 1.0;
}

void utils_drawLineStrip(QOpenGLFunctions_3_3_Core& gl, IndexRange range) {
    if (range.count < 2) {
        return;
    }
    gl.glDrawArrays(GL_LINE_STRIP, range.first, range.count);
}

ThickLineStrip::ThickLineStrip(QOpenGLFunctions_3_3_Core& gl, int recordFloats)
    : gl(gl),
      recordBytes(static_cast<std::size_t>(recordFloats) * sizeof(float)),
      noAttributes(gl),
      segmentIndices(gl),
      texture(gl, recordFloats),
      maxTexels(texture.largestTexels()),
      copy(gl) {}

// Can only lower the limit, so it stays within what the driver's texture holds.
void ThickLineStrip::limitTextureTexels(long long texels) { maxTexels = std::min(maxTexels, texels); }

void ThickLineStrip::draw(Program& program, const BandView& view, double width, double miterLimit,
                          GlBuffer& records, IndexRange range) {
    const long long segments = static_cast<long long>(range.count) - 1;
    // A single point has no segment. A range longer than the texture would not fit even when
    // copied to the start of a buffer, so nothing is drawn for it.
    if (range.count < 2 || range.count > maxTexels ||
        segments * kIndicesPerSegment > std::numeric_limits<GLsizei>::max()) {
        return;
    }
    const Source source = readableSource(records, range);
    program.setUniform1i("rangeFirst", range.first);
    program.setUniform1i("rangeCount", range.count);
    // Where the range's first record lies in the bound texture: range.first when the records are
    // read in place, 0 when they were copied.
    program.setUniform1i("rangeTexel", source.firstTexel);
    program.setUniform1f("aspectRatio", static_cast<float>(view.aspectRatio));
    program.setUniform1f("width", static_cast<float>(width / 100.0));
    program.setUniform1f("miterLimit", static_cast<float>(miterLimit));
    program.setUniform1f("yHeightProportion", static_cast<float>(view.heightProportion));
    program.setUniform1f("subplotHeightProportion", static_cast<float>(view.plottingShareOfWindowHeight));
    // Bound before holdSegmentIndices, which attaches the index buffer to this vertex array, and
    // still bound when glDrawElements reads the indices through it.
    noAttributes.bind();
    holdSegmentIndices(segments);
    texture.bindOver(source.buffer);
    gl.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(segments * kIndicesPerSegment), GL_UNSIGNED_INT, nullptr);
    texture.unBind();
}

void ThickLineStrip::holdSegmentIndices(long long segments) {
    // The indices depend only on the segment number, not on the data, so a shorter range uses the
    // front part of those already there.
    if (segments <= indexedSegments) {
        return;
    }
    // Room to spare, so a view that widens a little does not rewrite them in every frame.
    indexedSegments = segments * 2;
    std::vector<GLuint> indices;
    indices.reserve(static_cast<std::size_t>(indexedSegments * kIndicesPerSegment));
    for (long long s = 0; s < indexedSegments; ++s) {
        for (const GLuint corner : kSegmentCorners) {
            // Segment 2 gets 8, 9, 10, 10, 9, 11: the vertex id divided by 4 is the segment and
            // the remainder its corner.
            indices.push_back(static_cast<GLuint>(s) * kCornersPerSegment + corner);
        }
    }
    // Element array binding is state of the bound vertex array, noAttributes.
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, segmentIndices.getId());
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                    GL_STATIC_DRAW);
}

ThickLineStrip::Source ThickLineStrip::readableSource(GlBuffer& records, IndexRange range) {
    // The texture counts from the buffer's start, so the range's end matters, not its length
    // alone. With a limit of 1000, 200 records from 900 on end at 1100 and are copied.
    if (static_cast<long long>(range.first) + range.count <= maxTexels) {
        return {records, range.first};
    }
    const std::size_t bytes = static_cast<std::size_t>(range.count) * recordBytes;
    gl.glBindBuffer(GL_COPY_WRITE_BUFFER, copy.getId());
    if (bytes > copyCapacityBytes) {
        // Room to spare, so a view that widens a little does not reallocate in every frame.
        copyCapacityBytes = bytes * 2;
        // Allocates without filling. The old contents may go, as the range is copied in afresh on
        // each call that gets here.
        gl.glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(copyCapacityBytes), nullptr, GL_STREAM_COPY);
    }
    gl.glBindBuffer(GL_COPY_READ_BUFFER, records.getId());
    gl.glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER,
                           static_cast<GLintptr>(static_cast<std::size_t>(range.first) * recordBytes), 0,
                           static_cast<GLsizeiptr>(bytes));
    return {copy, 0};
}
