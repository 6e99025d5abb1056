#pragma once

#include <qopengl.h>

#include <glm/vec2.hpp>
#include <map>
#include <string>

#include "settings/PlotterSettings.h"
#include "shaders/GlTexture.h"

class QOpenGLFunctions_3_3_Core;

// Metrics of one glyph of an atlas, in pixels.
struct Character {
    unsigned int textureId;
    glm::ivec2 size;     // bitmap width and rows
    glm::ivec2 bearing;  // from the pen position to the bitmap's left edge, from the baseline up to its top row
    unsigned int advance;  // 1/64 pixel; shift right by 6 for pixels
    int atlasOffsetX;      // first column of the glyph in the atlas
    int atlasOffsetY;      // first row of the glyph in the atlas (row 0 at the top)
};

// The glyphs of the seven-bit character codes of one font at one pixel height,
// rasterised into a single one-channel texture in rows, so a whole batch of
// text samples one texture and needs one draw call, at any font size the GL
// texture size limit allows (larger ones are drawn at half size, and again,
// until they fit). Needs the GL context of its function table current from
// construction to destruction.
class CharTextureAtlas {
public:
    // textureUnit is a GL unit enum (GL_TEXTURE0 + n). Throws
    // std::invalid_argument("Invalid font.") for an unknown font.
    CharTextureAtlas(QOpenGLFunctions_3_3_Core& gl, unsigned int textureUnit, Font font, int pixelSize);

    CharTextureAtlas(const CharTextureAtlas&) = delete;
    CharTextureAtlas& operator=(const CharTextureAtlas&) = delete;

    // The glyph of c. A code the atlas lacks (128 or more) is reported on
    // standard error and drawn as '?'.
    Character getCharacter(const char& c) const;
    // The same without the report, for text that may carry any bytes.
    const Character& glyphOrSubstitute(char c) const;

    void activateAndBind();
    void unBind();

    // One entry per code 0 to 127.
    std::map<char, Character> characters;
    unsigned int atlasWidth = 0;   // texels of the texture, across
    unsigned int atlasHeight = 0;  // and down
    int digitHeight = 0;           // rows of the digit one: the height of a line of digits

private:
    void setupCharTextureAtlas();

    QOpenGLFunctions_3_3_Core& gl;
    unsigned int textureUnit;
    Font font;
    int pixelSize;
    GlTexture texture;
};
