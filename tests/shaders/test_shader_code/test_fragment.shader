#version 330 core
in VertexData {
    vec4 color;
} fragmentIn;

out vec4 fragColor;

void main() {
    fragColor = fragmentIn.color;
}
