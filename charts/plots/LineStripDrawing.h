#pragma once

#include <cstddef>

#include "plots/IndexRange.h"
#include "shaders/BufferTexture.h"
#include "shaders/GlBuffer.h"
#include "shaders/VertexArrayObject.h"

struct BandView;
class Program;
class QOpenGLFunctions_3_3_Core;

// How far in device pixels a thick line's quads and mitres may reach beyond
// their vertices, so a draw of part of the line takes in every segment whose
// ink can show. width is the thickness in hundredths of half the top-level
// window's height, the same in every band and every subplot of the window.
double utils_thickLineReachPixels(const BandView& view, double width, double miterLimit);

// Draws the range of the bound vertex array as a plain one-pixel strip with
// the bound program; a range of fewer than two vertices has no segment and
// draws nothing.
void utils_drawLineStrip(QOpenGLFunctions_3_3_Core& gl, IndexRange range);

// A series drawn as a thick line with mitred joints through consecutive
// records of a buffer (one a vertex), widened by the vertex shader alone
// (shader_code/thick_line.glsl): one indexed draw of two triangles over four
// corners a segment, each corner reading its segment from a buffer texture
// over the records and which corner it is from gl_VertexID. Software GL runs
// a geometry stage and the vertices it emits slowly; here the vertex shader
// runs once for a corner the segment's two triangles share.
//
// A range that ends beyond the driver's largest buffer texture is first
// copied by GL into a buffer of its own, which the texture reads instead; the
// copy holds only the drawn range, whose length the screen bounds.
// Needs the GL context of its function table current.
class ThickLineStrip {
public:
    ThickLineStrip(QOpenGLFunctions_3_3_Core& gl, int recordFloats);

    // The segments between the records `range` of `records`, numbered as the
    // buffer numbers them, with `program` bound and its placing uniforms set.
    // Ends of the range are square: a range drawn from the middle of a series
    // takes in the neighbours whose joins shape its visible ends. A range of
    // fewer than two records draws nothing.
    void draw(Program& program, const BandView& view, double width, double miterLimit, GlBuffer& records,
              IndexRange range);

    // Draws as if the driver's buffer textures held no more than `texels`,
    // so the copy is taken for any range that ends beyond them.
    void limitTextureTexels(long long texels);

private:
    // The buffer and the texel the texture reads the range from.
    struct Source {
        GlBuffer& buffer;
        int firstTexel;
    };
    Source readableSource(GlBuffer& records, IndexRange range);
    // Makes the element array hold the triangles of `segments` segments at least.
    void holdSegmentIndices(long long segments);

    QOpenGLFunctions_3_3_Core& gl;
    std::size_t recordBytes;
    // With no attribute enabled, so the draw fetches no vertex data of its
    // own; its element array is segmentIndices.
    VertexArrayObject noAttributes;
    // Each segment's two triangles over its four corners, for segments up to
    // indexedSegments: shared corners run the vertex shader once.
    GlBuffer segmentIndices;
    long long indexedSegments = 0;
    BufferTexture texture;
    long long maxTexels;
    GlBuffer copy;
    std::size_t copyCapacityBytes = 0;
};
