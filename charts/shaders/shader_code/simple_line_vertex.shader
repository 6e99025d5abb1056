#version 330 core
// x and y arrive relative to the view's left and bottom edges already.
layout(location = 0) in vec2 data;

uniform mat4 NDCMatrix;

void main() {
    gl_Position = NDCMatrix * vec4(data, 0.0, 1.0);
}
