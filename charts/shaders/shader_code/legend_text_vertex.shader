#version 330 core
// inputPos.xy: corner of a glyph quad in glyph pixels from its line's anchor,
// y upwards; inputPos.z: the line's index, top line 0.
layout(location = 0) in vec3 inputPos;
layout(location = 1) in vec2 texturePos;

// Clip units per pixel of the band's plot area, along x and y.
uniform vec2 pixelToNdc;
// Pixels per glyph pixel.
uniform float scale;
// The top line's anchor in pixels: from the plot area's right edge leftwards,
// and from its top edge downwards.
uniform vec2 firstAnchorFromTopRight;
// Pixels from one line's anchor to the next one's.
uniform float lineStep;

out vec2 TexCoords;

void main() {
    vec2 fromEdges = vec2(firstAnchorFromTopRight.x - inputPos.x * scale,
                          firstAnchorFromTopRight.y + inputPos.z * lineStep - inputPos.y * scale);
    gl_Position = vec4(1.0 - fromEdges * pixelToNdc, 0.0, 1.0);
    TexCoords = texturePos;
}
