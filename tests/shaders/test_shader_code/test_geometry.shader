#version 330 core
layout (lines) in;
layout (line_strip, max_vertices = 2) out;

in VertexData {
    vec4 color;
} geometryIn[];

out VertexData {
    vec4 color;
} geometryOut;

void main() {
    for (int i = 0; i < 2; ++i) {
        gl_Position = gl_in[i].gl_Position;
        geometryOut.color = geometryIn[i].color;
        EmitVertex();
    }
    EndPrimitive();
}
