#version 330 core
#include "y_scale.glsl"
#include "candle_place.glsl"
// Candle elements are instances of a basis shape stretched between the
// candle's values; the open and close lines take one vertex per candle.
layout(location = 0) in vec2 basisAttribute;
layout(location = 1) in vec2 openCloseAttribute;
layout(location = 2) in vec2 lowHighAttribute;

// Instanced shapes where the driver allows (plots/InstancedShape.h): one
// plain draw, each vertex reading its candle (open, close, low, high) from the
// buffer texture and its corner from the basis array.
uniform bool pulledRecords;
uniform samplerBuffer records;
uniform vec2 basis[6];
uniform int basisCount;

// This vertex's candle and corner, from whichever source it was drawn with.
vec2 BasisVertex;
vec2 OpenClose;
vec2 lowHigh;
int instance;

// 0 body, 1 wick with caps, 2 wick, 3 centre line, 4 open line, 5 close line.
uniform int drawMode;
uniform vec4 upColor;
uniform vec4 downColor;
uniform float candleWidthRatio;
uniform float capWidthRatio;
// Data index of instance 0, for instanced draws of a part of the candles.
uniform int firstIndex;
// Data index of the buffer's first record, for the open and close lines and
// for records read from the buffer texture.
uniform int firstVertex;

out vec4 Color;

// Farther than this from the view, a candle is treated like a gap, so the
// positions that clipping interpolates stay finite.
const float farClip = 1.0e30;

void readRecord() {
    if (pulledRecords && drawMode < 4) {
        int count = max(basisCount, 1);
        int record = gl_VertexID / count;
        vec4 values = texelFetch(records, record);
        BasisVertex = basis[gl_VertexID - record * count];
        OpenClose = values.xy;
        lowHigh = values.zw;
        instance = firstVertex + record - firstIndex;
    } else {
        BasisVertex = basisAttribute;
        OpenClose = openCloseAttribute;
        lowHigh = lowHighAttribute;
        instance = gl_InstanceID;
    }
}

void main() {
    readRecord();
    float open = aboveBottom(OpenClose.x);
    float close = aboveBottom(OpenClose.y);
    float low = aboveBottom(lowHigh.x);
    float high = aboveBottom(lowHigh.y);
    bool lineMode = drawMode == 4 || drawMode == 5;
    int index = lineMode ? firstVertex + gl_VertexID : firstIndex + instance;
    int width = max(bucketWidth, 1);
    float xPosCenter = candleCentreX(index);
    float candleWidth = xDelta * float(width) * candleWidthRatio;
    float capWidth = candleWidth * capWidthRatio;
    // On the values as given: two prices closer than the float step near the
    // bottom would compare equal above it.
    bool goingUp = OpenClose.y > OpenClose.x;

    float x;
    float y;
    bool finite;
    if (lineMode) {
        x = xPosCenter;
        y = drawMode == 4 ? open : close;
        finite = isFiniteValue(y);
    } else {
        // A candle missing any of its values is a gap, whatever part is drawn.
        finite = isFiniteValue(open) && isFiniteValue(close) && isFiniteValue(low) && isFiniteValue(high);
        if (drawMode == 1 || drawMode == 2) {
            y = (high - low) * BasisVertex.y + high;
            x = xPosCenter + BasisVertex.x * capWidth;
        } else {
            y = goingUp ? (close - open) * BasisVertex.y + close : (open - close) * BasisVertex.y + open;
            x = xPosCenter - candleWidth / 2.0 + BasisVertex.x * candleWidth;
            if (drawMode == 3) {
                x += candleWidth * 0.5;
            }
        }
    }

    vec4 position = NDCMatrix * vec4(x, y, 0.0, 1.0);
    finite = finite && isFiniteValue(position.x) && isFiniteValue(position.y) &&
             all(lessThan(abs(position.xy), vec2(farClip)));
    // Far behind the far plane a gap vertex is clipped away: a candle with it
    // entirely, and a plain line segment that reaches it shrinks onto its
    // other end.
    gl_Position = finite ? position : vec4(0.0, 0.0, farClip, 1.0);
    Color = goingUp ? upColor : downColor;
}
