#version 330 core
// Fills between two lines under each segment: the quad between the line's
// segment and the other line's, split where the two cross, so each side of a
// crossing is filled and nothing beyond it.
layout(lines) in;
layout(triangle_strip, max_vertices = 6) out;

in vec4 otherPosition[];
flat in int vFinite[];

void emit(vec2 position) {
    gl_Position = vec4(position, 0.0, 1.0);
    EmitVertex();
}

void main() {
    // A gap in either line at either end leaves the segment unfilled.
    if (vFinite[0] != 1 || vFinite[1] != 1) {
        return;
    }
    vec2 a = gl_in[0].gl_Position.xy;
    vec2 b = gl_in[1].gl_Position.xy;
    vec2 otherA = otherPosition[0].xy;
    vec2 otherB = otherPosition[1].xy;
    float apartA = a.y - otherA.y;
    float apartB = b.y - otherB.y;
    bool crossing = apartA * apartB < 0.0;
    // Where the lines meet; the middle of the segment when they do not.
    float split = crossing ? apartA / (apartA - apartB) : 0.5;
    vec2 middle = mix(a, b, split);
    vec2 otherMiddle = crossing ? middle : mix(otherA, otherB, split);
    emit(a);
    emit(otherA);
    emit(middle);
    emit(otherMiddle);
    emit(b);
    emit(otherB);
    EndPrimitive();
}
