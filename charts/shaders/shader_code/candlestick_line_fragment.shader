#version 330 core
// Blends along each segment from its start candle's colour to its end candle's.
in vec4 gColor;

out vec4 FragColor;

void main() {
    FragColor = gColor;
}
