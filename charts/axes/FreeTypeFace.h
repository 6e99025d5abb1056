#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QByteArray>

// A FreeType library instance with one face read from font bytes in memory,
// at one pixel height. A library or face FreeType refuses ends the process
// with a message: the fonts are compiled in, so that is a broken build.
class FreeTypeFace {
public:
    FreeTypeFace(QByteArray fontBytes, int pixelSize);
    ~FreeTypeFace();

    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    // Renders the glyph of a character code into the face's glyph slot, which
    // stays valid until the next call. Ends the process when FreeType fails.
    const FT_GlyphSlotRec& renderGlyph(unsigned long code);

private:
    // FreeType reads the face from these bytes for as long as the face lives.
    QByteArray bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
