#version 330 core
#include "y_scale.glsl"
#include "line_point.glsl"
// Each point of two lines of one length, placed as each line places it: the
// geometry stage fills between them.
layout(location = 0) in float data;
layout(location = 1) in float otherData;

out vec4 otherPosition;
flat out int vFinite;

void main() {
    int vertex = firstVertex + gl_VertexID;
    bool finite;
    bool otherFinite;
    gl_Position = linePoint(vertex, data, finite);
    otherPosition = linePoint(vertex, otherData, otherFinite);
    vFinite = finite && otherFinite ? 1 : 0;
}
