// A line's vertex placed on the band: x from the vertex's number (only y is
// stored), y through the band's scale (y_scale.glsl, included before this).
// The line (thin and thick), area and band-fill vertex shaders share it, so
// their edges meet.

uniform float xDelta;
uniform mat4 NDCMatrix;
// The view's left edge in spacings: whole ones, and the fraction of one left over.
uniform int leftIndex;
uniform float leftFraction;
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

// Farther than this from the view, a point is treated like a gap: thick
// lines and fills take differences of positions, which must stay finite.
const float farClip = 1.0e30;

// Vertex `vertex` of the series with its value, in clip space; finite is
// false for a gap (a value that is not finite, or that the scale cannot show
// or place).
vec4 linePoint(int vertex, float value, out bool finite) {
    int width = max(bucketWidth, 1);
    int perBucket = max(verticesPerBucket, 1);
    int bucket = vertex / perBucket;
    float offset = (float(vertex - bucket * perBucket) + 0.5) * float(width) / float(perBucket) - 0.5;
    if (width > 1) {
        offset = min(offset, float(lastPoint - bucket * width));
    }
    // Indices are subtracted first, exactly; x stays small from there on.
    float x = (float(bucket * width - leftIndex) + offset - leftFraction) * xDelta;
    vec4 position = NDCMatrix * vec4(x, aboveBottom(value), 0.0, 1.0);
    finite = isFiniteValue(value) && isFiniteValue(position.x) && isFiniteValue(position.y) &&
             all(lessThan(abs(position.xy), vec2(farClip)));
    return position;
}
