#version 330 core

// worldPos.xy: corner of a glyph quad in pixels from its label's anchor;
// worldPos.z: the label's index, which picks its tick.
layout (location = 0) in vec3 worldPos;
layout (location = 1) in vec2 texturePos;

uniform mat4 axes_viewport_transform;
uniform float viewportWidth;
uniform float viewportHeight;
uniform float axisPos;
uniform float startPos;
uniform float tickDelta;
uniform int isX;
uniform int startAtLowestIdx;
// 1: label i sits at listedPositions[i] instead (see axes_tick_vertex.shader).
uniform int positionsListed;
uniform float listedPositions[55];

out vec2 TexCoords;

void main()
{
    vec2 viewportSize = vec2(viewportWidth, viewportHeight);
    float direction = startAtLowestIdx == 1 ? 1.0 : -1.0;
    float along = positionsListed == 1 ? listedPositions[int(worldPos.z)] : startPos + direction * worldPos.z * tickDelta;
    vec2 anchor = isX == 1 ? vec2(along, axisPos) : vec2(axisPos, along);
    vec4 anchorNdc = axes_viewport_transform * vec4(anchor, 0.0, 1.0);
    // On whole pixels every glyph texel lands on exactly one screen pixel, so
    // the text stays sharp wherever the tick is.
    vec2 anchorPixels = floor((anchorNdc.xy * 0.5 + 0.5) * viewportSize + 0.5);
    vec2 cornerPixels = anchorPixels + worldPos.xy;
    gl_Position = vec4(cornerPixels / viewportSize * 2.0 - 1.0, 0.0, 1.0);
    TexCoords = texturePos;
}
