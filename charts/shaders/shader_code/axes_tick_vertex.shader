#version 330 core

// Index.x: tick number counted from the anchor tick; Index.y: +1 or -1 for
// the two ends of its line. Tick positions come from uniforms, so panning and
// zooming never touch the buffer.
layout (location = 0) in vec2 Index;

uniform mat4 axes_viewport_transform;
uniform float startPos;
uniform float tickDelta;
uniform int startAtLowestIdx;
uniform int isX;
uniform int isGridline;
uniform float axisPos;
uniform float tickHeight;
// 1: tick i sits at listedPositions[i] instead (ticks that are not evenly
// spaced, as on a log axis); unused entries lie far outside the axis.
uniform int positionsListed;
uniform float listedPositions[55];

void main()
{
    float direction = startAtLowestIdx == 1 ? 1.0 : -1.0;
    float along = positionsListed == 1 ? listedPositions[int(Index.x)] : startPos + direction * Index.x * tickDelta;
    float across;
    if (isGridline == 1) {
        // Crosses the whole plotting area.
        across = -Index.y;
    } else {
        // Half a tick height, on the outside of the axis line.
        across = Index.y > 0.0 ? axisPos - tickHeight * 0.5 : axisPos;
    }
    vec2 position = isX == 1 ? vec2(along, across) : vec2(across, along);
    gl_Position = axes_viewport_transform * vec4(position, 0.0, 1.0);
}
