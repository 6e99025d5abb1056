#version 330 core
layout (location = 0) in vec2 position;

uniform mat4 transform;
uniform float scale;
uniform vec3 tint;
uniform vec4 color;
uniform int mode;

out VertexData {
    vec4 color;
} vertexOut;

void main() {
    gl_Position = transform * vec4(position * scale, 0.0, 1.0);
    vertexOut.color = color + vec4(tint, float(mode));
}
