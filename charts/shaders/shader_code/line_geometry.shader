#version 330 core
// Widens every segment of a line strip with adjacency into a quad, mitred
// towards its neighbours. The strip never yields a primitive whose middle
// segment is its first or last one, so those two are emitted by the
// primitives next to them.
layout(lines_adjacency) in;
layout(triangle_strip, max_vertices = 12) out;

// Thickness as a fraction of the window height's clip-space extent (2).
uniform float width;
// 1: colour each corner with its own vertex's colour.
uniform int useColor;
// Longest miter allowed, in half-thicknesses.
uniform float miterLimit;
// Width over height of the band's plotting rectangle in pixels.
uniform float aspectRatio;
// Share of the plotting height the band has, and of the window height the canvas has.
uniform float yHeightProportion;
uniform float subplotHeightProportion;
// Index one past the last vertex drawn.
uniform int numVertices;

in vec4 Color[];
flat in int vIndex[];
flat in int vFinite[];

out vec4 gColor;

const float cosLimit = 1.0;
const float minMiterLenDivisor = 0.000000001;
// Below this squared length a vector has no usable direction.
const float minSquaredLength = 1.0e-24;

float halfWidth;
float maxLen;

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
    if (dot(d, d) < minSquaredLength) {
        return fallback;
    }
    d = normalize(d);
    return vec2(-d.y, d.x);
}

// Corner offset at the end of a segment (normal nSegment) that meets a
// segment with normal nOther. A joint too sharp for the miter limit, or a
// reversal, whose miter has no direction, gets a square end instead.
vec2 cornerOffset(vec2 nOther, vec2 nSegment) {
    vec2 sum = nOther + nSegment;
    if (dot(sum, sum) >= minSquaredLength) {
        vec2 miter = normalize(sum);
        float cosA = abs(dot(miter, vec2(-nSegment.y, nSegment.x)));
        float len = halfWidth / max(dot(miter, nSegment), minMiterLenDivisor);
        if (len <= maxLen && cosA <= cosLimit) {
            return fromSquare(miter * len);
        }
    }
    return fromSquare(nSegment * halfWidth);
}

void emitCorner(vec2 position, int vertex) {
    gl_Position = vec4(position, 0.0, 1.0);
    gColor = useColor == 1 ? Color[vertex] : vec4(0.0);
    EmitVertex();
}

// The segment from input vertex a to a + 1.
void emitQuad(int a, vec2 nBefore, vec2 nSegment, vec2 nAfter) {
    vec2 pa = gl_in[a].gl_Position.xy;
    vec2 pb = gl_in[a + 1].gl_Position.xy;
    vec2 offsetA = cornerOffset(nBefore, nSegment);
    vec2 offsetB = cornerOffset(nAfter, nSegment);
    emitCorner(pa + offsetA, a);
    emitCorner(pa - offsetA, a);
    emitCorner(pb + offsetB, a + 1);
    emitCorner(pb - offsetB, a + 1);
    EndPrimitive();
}

void main() {
    float heightShare = yHeightProportion * subplotHeightProportion;
    if (!(heightShare > 0.0) || !(aspectRatio > 0.0)) {
        return;  // no plotting area
    }
    // The same fraction of the window height in every band and every subplot.
    float correctedWidth = width / heightShare;
    halfWidth = correctedWidth * 0.5;
    maxLen = correctedWidth * 0.5 * miterLimit;

    vec2 pPrev = gl_in[0].gl_Position.xy;
    vec2 p0 = gl_in[1].gl_Position.xy;
    vec2 p1 = gl_in[2].gl_Position.xy;
    vec2 pNext = gl_in[3].gl_Position.xy;

    // A segment with a gap (a non-finite value) at either end is not drawn,
    // and its neighbours end square against it.
    bool hasBefore = vFinite[0] == 1 && vFinite[1] == 1;
    bool hasMiddle = vFinite[1] == 1 && vFinite[2] == 1;
    bool hasAfter = vFinite[2] == 1 && vFinite[3] == 1;

    vec2 n1 = segmentNormal(p0, p1, vec2(0.0, 1.0));
    vec2 n0 = hasBefore ? segmentNormal(pPrev, p0, n1) : n1;
    vec2 n2 = hasAfter ? segmentNormal(p1, pNext, n1) : n1;

    if (vIndex[0] == 0 && hasBefore) {
        emitQuad(0, n0, n0, hasMiddle ? n1 : n0);
    }
    if (vIndex[3] == numVertices - 1 && hasAfter) {
        emitQuad(2, hasMiddle ? n1 : n2, n2, n2);
    }
    if (hasMiddle) {
        emitQuad(1, n0, n1, n2);
    }
}
