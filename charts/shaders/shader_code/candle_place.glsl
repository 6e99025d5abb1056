// Where a candle (or a bucket of candles) stands on the band: the x of its
// centre, from its index. The candle bodies' and the candle lines' vertex
// shaders share it, so the lines run through the bodies' centres.

uniform float xDelta;
uniform mat4 NDCMatrix;
// The view's left edge in spacings: whole ones, and the fraction of one left over.
uniform int leftIndex;
uniform float leftFraction;
// Each candle (or line vertex) stands for a bucket of bucketWidth points, 1
// for raw candles.
uniform int bucketWidth;

float candleCentreX(int index) {
    int width = max(bucketWidth, 1);
    // Indices are subtracted first, exactly; x stays small from there on.
    return (float(index * width - leftIndex) + 0.5 * float(width - 1) - leftFraction) * xDelta;
}
