#version 330 core
// Widens one segment into a quad of constant thickness on screen.
layout(lines) in;
layout(triangle_strip, max_vertices = 4) out;

uniform float width;
// Width over height of the band's plotting rectangle.
uniform float aspectRatio;
// The band's share of the plotting height, and the subplot's share of the window's.
uniform float yHeightProportion;
uniform float subplotHeightProportion;

void main() {
    vec2 p0 = gl_in[0].gl_Position.xy;
    vec2 p1 = gl_in[1].gl_Position.xy;
    vec2 direction = p1 - p0;
    // Coinciding ends have no direction to widen in.
    if (!(dot(direction, direction) > 0.0)) {
        return;
    }
    vec2 normal = normalize(vec2(-direction.y, direction.x));
    vec2 side = vec2(normal.x * width / aspectRatio, normal.y * width) / yHeightProportion / subplotHeightProportion;
    gl_Position = vec4(p0 + side, 0.0, 1.0);
    EmitVertex();
    gl_Position = vec4(p0 - side, 0.0, 1.0);
    EmitVertex();
    gl_Position = vec4(p1 + side, 0.0, 1.0);
    EmitVertex();
    gl_Position = vec4(p1 - side, 0.0, 1.0);
    EmitVertex();
    EndPrimitive();
}
