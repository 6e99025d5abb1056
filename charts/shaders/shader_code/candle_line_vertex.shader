#version 330 core
#include "y_scale.glsl"
#include "candle_place.glsl"
#include "thick_line.glsl"
// The thick line through the candles' opens or closes: each record (open,
// close, low, high) from the buffer texture, each end of a segment in its
// own candle's colour.
uniform samplerBuffer points;
// 4 through the opens, 5 through the closes.
uniform int drawMode;
// Candle number of the line buffer's first record.
uniform int firstVertex;
uniform vec4 upColor;
uniform vec4 downColor;

out vec4 Color;

// Farther than this from the view, a point is treated like a gap: the corner
// arithmetic takes differences of positions, which must stay finite.
const float farClip = 1.0e30;

vec4 rangePoint(int k, out bool finite) {
    vec4 record = texelFetch(points, rangeTexel + k);
    float y = aboveBottom(drawMode == 4 ? record.x : record.y);
    vec4 position = NDCMatrix * vec4(candleCentreX(firstVertex + rangeFirst + k), y, 0.0, 1.0);
    finite = isFiniteValue(y) && isFiniteValue(position.x) && isFiniteValue(position.y) &&
             all(lessThan(abs(position.xy), vec2(farClip)));
    return position;
}

void main() {
    vec4 record = texelFetch(points, rangeTexel + thickLineCorner());
    // As the bodies decide: a candle that closes at its open falls.
    Color = record.y > record.x ? upColor : downColor;
}
