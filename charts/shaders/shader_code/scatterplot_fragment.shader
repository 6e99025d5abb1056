#version 330 core
in vec2 texCoords;

uniform sampler2D shapeTexture;
uniform vec4 color;

out vec4 FragColor;

void main() {
    vec4 texel = texture(shapeTexture, texCoords);
    // Only texels inside the shape: filtered edge texels, partly transparent,
    // would fringe the marker with a lighter rim.
    if (texel.a < 0.99999) {
        discard;
    }
    FragColor = texel * color;
}
