#version 330 core
#include "y_scale.glsl"
// Each bar is an instance of a basis shape stretched from the base value to
// the bar's value: bars below the base hang downwards.
layout(location = 0) in float yAttribute;
layout(location = 1) in vec2 basisAttribute;

// Instanced shapes where the driver allows (plots/InstancedShape.h): one
// plain draw, each vertex reading its bar's value from the buffer texture and
// its corner from the basis array.
uniform bool pulledRecords;
uniform samplerBuffer records;
uniform vec2 basis[6];
uniform int basisCount;

uniform float xDelta;
uniform float minValue;
// 0 the filled bar, 1 the line along its left edge.
uniform int drawMode;
uniform mat4 NDCMatrix;
// The view's left edge in spacings: whole ones, and the fraction of one left over.
uniform int leftIndex;
uniform float leftFraction;
uniform float widthRatio;
// Data index of instance 0, for instanced draws of a part of the bars.
uniform int firstIndex;
// Data index of the buffer's first record, for records read from the buffer texture.
uniform int firstVertex;
// Bar i stands for bucket i / barsPerBucket of bucketWidth points (1 and 1
// for raw bars); a bucket's bars share its place.
uniform int bucketWidth;
uniform int barsPerBucket;

// Farther than this from the view, a bar is treated like a gap.
const float farClip = 1.0e30;

void main() {
    int bar = firstIndex + gl_InstanceID;
    vec2 barVertex = basisAttribute;
    float yData = yAttribute;
    if (pulledRecords) {
        int count = max(basisCount, 1);
        int record = gl_VertexID / count;
        bar = firstVertex + record;
        barVertex = basis[gl_VertexID - record * count];
        yData = texelFetch(records, record).x;
    }
    int width = max(bucketWidth, 1);
    int bucket = bar / max(barsPerBucket, 1);
    // Indices are subtracted first, exactly; x stays small from there on.
    float xPosCenter = (float(bucket * width - leftIndex) + 0.5 * float(width - 1) - leftFraction) * xDelta;
    float barWidth = xDelta * float(width) * widthRatio;
    float x = xPosCenter - barWidth / 2.0;
    if (drawMode == 0) {
        x += barVertex.x * barWidth;
    }
    // A base the scale cannot show (0 on a log axis) lies a view's height
    // below the bottom edge: the bar rises from beyond the band's bottom.
    float base = aboveBottom(minValue);
    if (!isFiniteValue(base)) {
        base = -2.0 / NDCMatrix[1][1];
    }
    float y = mix(base, aboveBottom(yData), barVertex.y);

    vec4 position = NDCMatrix * vec4(x, y, 0.0, 1.0);
    bool finite = isFiniteValue(aboveBottom(yData)) && isFiniteValue(position.x) && isFiniteValue(position.y) &&
                  all(lessThan(abs(position.xy), vec2(farClip)));
    // Far behind the far plane a missing bar is clipped away whole.
    gl_Position = finite ? position : vec4(0.0, 0.0, farClip, 1.0);
}
