#version 330 core
#include "y_scale.glsl"
// One vertex per data point; x comes from the vertex number, so only y is stored.
layout(location = 0) in float data;

uniform float xDelta;
uniform mat4 NDCMatrix;
// The view's left edge in spacings: whole ones, and the fraction of one left over.
uniform int leftIndex;
uniform float leftFraction;
uniform vec4 color;
// Vertex v stands for bucket v / verticesPerBucket of bucketWidth points
// (1 and 1 for raw points); a bucket's vertices spread evenly over its width.
uniform int bucketWidth;
uniform int verticesPerBucket;
// Index of the series' last point: the last bucket is cut short there.
uniform int lastPoint;
// Vertex number of the buffer's first vertex in the series: 0 for a buffer
// of the whole series, the window's first point for raw points kept around
// the view.
uniform int firstVertex;

out vec4 Color;
flat out int vIndex;
flat out int vFinite;

// Farther than this from the view, a point is treated like a gap: the
// geometry stage takes differences of positions, which must stay finite.
const float farClip = 1.0e30;

void main() {
    int width = max(bucketWidth, 1);
    int perBucket = max(verticesPerBucket, 1);
    int vertex = firstVertex + gl_VertexID;
    int bucket = vertex / perBucket;
    float offset = (float(vertex - bucket * perBucket) + 0.5) * float(width) / float(perBucket) - 0.5;
    if (width > 1) {
        offset = min(offset, float(lastPoint - bucket * width));
    }
    // Indices are subtracted first, exactly; x stays small from there on.
    float x = (float(bucket * width - leftIndex) + offset - leftFraction) * xDelta;
    vec4 position = NDCMatrix * vec4(x, aboveBottom(data), 0.0, 1.0);
    bool finite = isFiniteValue(data) && isFiniteValue(position.x) && isFiniteValue(position.y) &&
                  all(lessThan(abs(position.xy), vec2(farClip)));
    // A gap cannot be skipped in a plain line strip: placed far behind the far
    // plane, the gap vertex makes clipping shrink each segment that reaches it
    // onto the segment's other end, so no line is drawn towards the gap.
    gl_Position = finite ? position : vec4(0.0, 0.0, farClip, 1.0);
    Color = color;
    vIndex = vertex;
    vFinite = finite ? 1 : 0;
}
