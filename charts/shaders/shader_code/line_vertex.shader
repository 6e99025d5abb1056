#version 330 core
#include "y_scale.glsl"
#include "line_point.glsl"
// One vertex per data point; x comes from the vertex number, so only y is stored.
layout(location = 0) in float data;

flat out int vFinite;

void main() {
    int vertex = firstVertex + gl_VertexID;
    bool finite;
    vec4 position = linePoint(vertex, data, finite);
    // A gap cannot be skipped in a plain line strip: placed far behind the far
    // plane, the gap vertex makes clipping shrink each segment that reaches it
    // onto the segment's other end, so no line is drawn towards the gap.
    gl_Position = finite ? position : vec4(0.0, 0.0, farClip, 1.0);
    vFinite = finite ? 1 : 0;
}
