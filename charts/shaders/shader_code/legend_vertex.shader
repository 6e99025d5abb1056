#version 330 core
// A corner of the unit square; side 0 on its left edge, 1 on its right edge.
layout(location = 0) in vec2 inputPos;
layout(location = 1) in int LeftOrRight;

// Clip units per pixel of the band's plot area, along x and y.
uniform vec2 pixelToNdc;
// Distance in pixels from the plot area's right edge to the rectangle's left
// edge, and from its top edge to the rectangle's top edge.
uniform vec2 fromTopRight;
// Rectangle width and height in pixels.
uniform vec2 rectSize;
uniform vec4 leftColor;
uniform vec4 rightColor;

out vec4 Color;

void main() {
    vec2 fromEdges = vec2(fromTopRight.x - inputPos.x * rectSize.x, fromTopRight.y + (1.0 - inputPos.y) * rectSize.y);
    gl_Position = vec4(1.0 - fromEdges * pixelToNdc, 0.0, 1.0);
    // Interpolated across the rectangle: a two-coloured swatch blends from left to right.
    Color = LeftOrRight == 0 ? leftColor : rightColor;
}
