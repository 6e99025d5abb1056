// A line strip widened on the GPU by the vertex shader alone: one draw of
// four corners a segment, two triangles spanning the segment, each corner
// reading the segment's ends and the neighbour beyond its own end through
// rangePoint, and which corner it is from gl_VertexID. Each end is mitred towards its
// neighbour up to the miter limit and square beyond it, and square where the
// line ends or meets a gap. The including shader defines rangePoint (after
// y_scale.glsl and whatever places its points) and calls thickLineCorner.

// Vertex number in the line's buffer of the drawn range's first vertex, and
// the number of vertices in the range; segment s joins range vertices s and s + 1.
uniform int rangeFirst;
uniform int rangeCount;
// Texel of the range's first vertex in the texture the including shader reads.
uniform int rangeTexel;

// Thickness as a fraction of the window height's clip-space extent (2).
uniform float width;
// Longest miter allowed, in half-thicknesses.
uniform float miterLimit;
// Width over height of the band's plotting rectangle in pixels.
uniform float aspectRatio;
// Share of the plotting height the band has, and of the window height the canvas has.
uniform float yHeightProportion;
uniform float subplotHeightProportion;

// Range vertex k in clip space; finite false for a gap.
vec4 rangePoint(int k, out bool finite);

// Corners start+, start-, end+, end- (the draw's triangles are (0, 1, 2) and
// (2, 1, 3)): on which side of the line each lies.
const float kCornerSide[4] = float[4](1.0, -1.0, 1.0, -1.0);

const float kCosLimit = 1.0;
const float kMinMiterLenDivisor = 0.000000001;
// Below this squared length a vector has no usable direction.
const float kMinSquaredLength = 1.0e-24;
// Outside the far plane: a triangle with all three corners here is clipped away.
const vec4 kNoCorner = vec4(0.0, 0.0, 2.0, 1.0);

// Clip space stretched so that x and y have the same scale, and back.
vec2 toSquare(vec2 v) {
    return vec2(v.x * aspectRatio, v.y);
}

vec2 fromSquare(vec2 v) {
    return vec2(v.x / aspectRatio, v.y);
}

// A segment too short to have a direction takes the fallback normal.
vec2 segmentNormal(vec2 from, vec2 to, vec2 fallback) {
    vec2 d = toSquare(to - from);
    if (dot(d, d) < kMinSquaredLength) {
        return fallback;
    }
    d = normalize(d);
    return vec2(-d.y, d.x);
}

// Corner offset at the end of a segment (normal nSegment) that meets a
// segment with normal nOther. A joint too sharp for the miter limit, or a
// reversal, whose miter has no direction, gets a square end instead. Both
// segments of a mitred joint reach the same corners.
vec2 cornerOffset(vec2 nOther, vec2 nSegment, float halfWidth) {
    vec2 sum = nOther + nSegment;
    if (dot(sum, sum) >= kMinSquaredLength) {
        vec2 miter = normalize(sum);
        float cosA = abs(dot(miter, vec2(-nSegment.y, nSegment.x)));
        float len = halfWidth / max(dot(miter, nSegment), kMinMiterLenDivisor);
        if (len <= halfWidth * miterLimit && cosA <= kCosLimit) {
            return fromSquare(miter * len);
        }
    }
    return fromSquare(nSegment * halfWidth);
}

// Sets gl_Position to this vertex's corner, or outside the view where its
// segment is not drawn (a gap at either end, no plotting area). Returns the
// range vertex the corner lies at.
int thickLineCorner() {
    int segment = gl_VertexID >> 2;
    int corner = gl_VertexID & 3;
    bool atEnd = corner >= 2;
    int here = atEnd ? segment + 1 : segment;
    int beyond = atEnd ? segment + 2 : segment - 1;
    bool startFinite;
    bool endFinite;
    vec2 start = rangePoint(segment, startFinite).xy;
    vec2 end = rangePoint(segment + 1, endFinite).xy;
    bool beyondFinite = false;
    vec2 pBeyond = vec2(0.0);
    if (beyond >= 0 && beyond < rangeCount) {
        pBeyond = rangePoint(beyond, beyondFinite).xy;
    }
    float heightShare = yHeightProportion * subplotHeightProportion;
    if (!startFinite || !endFinite || !(heightShare > 0.0) || !(aspectRatio > 0.0)) {
        gl_Position = kNoCorner;
        return here;
    }
    // The same fraction of the window height in every band and every subplot.
    float halfWidth = width / heightShare * 0.5;
    vec2 nSegment = segmentNormal(start, end, vec2(0.0, 1.0));
    vec2 nBeyond = nSegment;
    if (beyondFinite) {
        nBeyond = atEnd ? segmentNormal(end, pBeyond, nSegment) : segmentNormal(pBeyond, start, nSegment);
    }
    vec2 position = atEnd ? end : start;
    gl_Position = vec4(position + kCornerSide[corner] * cornerOffset(nBeyond, nSegment, halfWidth), 0.0, 1.0);
    return here;
}
