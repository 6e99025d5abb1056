#version 330 core

// The axis lines, as corners of the square [-1, 1]^2 that the transform maps
// onto the plotting area.
layout (location = 0) in vec2 aPos;

uniform mat4 axes_viewport_transform;

void main()
{
    gl_Position = axes_viewport_transform * vec4(aPos, 0.0, 1.0);
}
