#version 330 core
#include "y_scale.glsl"
// Fills the area between each segment of a line strip and the base: the
// quad under the segment, split where the segment crosses the base into the
// two triangles on either side of it, so a line crossing its base fills
// both sides and nothing between them.
layout(lines) in;
layout(triangle_strip, max_vertices = 6) out;

uniform mat4 NDCMatrix;
// 1: fill down to the band's bottom edge; 0: to the value base.
uniform int fillToBottom;
uniform float base;

flat in int vFinite[];

// Beyond this the base lies outside the band on the same side as at its true
// place, which leaves the visible fill as it is and keeps the arithmetic small.
const float baseClip = 2.0;

void emit(vec2 position) {
    gl_Position = vec4(position, 0.0, 1.0);
    EmitVertex();
}

void main() {
    // A gap (a non-finite value) at either end leaves the segment unfilled.
    if (vFinite[0] != 1 || vFinite[1] != 1) {
        return;
    }
    float baseY = -1.0;
    // A base the scale cannot show (0 or below on a log axis) lies below
    // every value it can: the fill goes down to the band's bottom edge.
    float baseHeight = aboveBottom(base);
    if (fillToBottom != 1 && isFiniteValue(baseHeight)) {
        baseY = clamp((NDCMatrix * vec4(0.0, baseHeight, 0.0, 1.0)).y, -baseClip, baseClip);
    }
    vec2 a = gl_in[0].gl_Position.xy;
    vec2 b = gl_in[1].gl_Position.xy;
    float heightA = a.y - baseY;
    float heightB = b.y - baseY;
    // Where the segment meets the base; its middle when it does not cross it.
    float split = 0.5;
    if (heightA * heightB < 0.0) {
        split = heightA / (heightA - heightB);
    }
    vec2 middle = mix(a, b, split);
    if (heightA * heightB < 0.0) {
        middle.y = baseY;
    }
    emit(a);
    emit(vec2(a.x, baseY));
    emit(middle);
    emit(vec2(middle.x, baseY));
    emit(b);
    emit(vec2(b.x, baseY));
    EndPrimitive();
}
