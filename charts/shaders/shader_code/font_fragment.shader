#version 330 core

in vec2 TexCoords;
out vec4 color;

uniform sampler2D text;
uniform vec4 fontColor;

void main()
{
    // The atlas holds glyph coverage in its red channel.
    color = fontColor * vec4(1.0, 1.0, 1.0, texture(text, TexCoords).r);
}
