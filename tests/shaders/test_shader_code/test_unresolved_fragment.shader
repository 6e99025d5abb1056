#version 330 core
// Compiles, but cannot link: shade() is declared and never defined.
out vec4 fragColor;

vec4 shade();

void main() {
    fragColor = shade();
}
