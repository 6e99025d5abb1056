#version 330 core
#include "y_scale.glsl"
#include "line_point.glsl"
#include "thick_line.glsl"
// A series' thick line: its values, one a vertex, from the buffer texture.
uniform samplerBuffer points;

vec4 rangePoint(int k, out bool finite) {
    return linePoint(firstVertex + rangeFirst + k, texelFetch(points, rangeTexel + k).x, finite);
}

void main() {
    thickLineCorner();
}
