#version 330 core
#include "y_scale.glsl"
// Each marker is an instance of a square with corners at -1 and 1 around its point.
layout(location = 0) in int xIndex;
layout(location = 1) in float yValue;
layout(location = 2) in vec2 quadOffset;

uniform float xDelta;
uniform mat4 NDCMatrix;
// The view's left edge in spacings: whole ones, and the fraction of one left over.
uniform int leftIndex;
uniform float leftFraction;
// 1: the marker's half-width is markerSizeFixed in clip units at any zoom;
// 0: it is markerSizeFree x spacings, so it follows the x zoom.
uniform int fixedSize;
uniform float markerSizeFixed;
uniform float markerSizeFree;
// Width over height of the band in pixels: equal clip-unit half-sizes would
// make the marker as much taller than wide.
uniform float aspectRatio;

out vec2 texCoords;

// Farther than this from the view, a marker is treated like a missing point.
const float farClip = 1.0e30;

void main() {
    // Indices are subtracted first, exactly; x stays small from there on.
    float x = (float(xIndex - leftIndex) - leftFraction) * xDelta;
    vec4 centre = NDCMatrix * vec4(x, aboveBottom(yValue), 0.0, 1.0);
    float halfWidth = fixedSize == 1 ? markerSizeFixed : NDCMatrix[0][0] * xDelta * markerSizeFree;
    vec2 halfSize = vec2(halfWidth, halfWidth * aspectRatio);
    vec4 position = vec4(centre.xy + quadOffset * halfSize, centre.z, 1.0);
    bool finite = isFiniteValue(yValue) && isFiniteValue(position.x) && isFiniteValue(position.y) &&
                  all(lessThan(abs(position.xy), vec2(farClip)));
    // Far behind the far plane a missing marker is clipped away whole.
    gl_Position = finite ? position : vec4(0.0, 0.0, farClip, 1.0);
    texCoords = (quadOffset + 1.0) * 0.5;
}
