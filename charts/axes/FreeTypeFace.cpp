/*
 * Opens a font held in memory with FreeType and renders its glyphs one at a time at a fixed pixel
 * height. Any FreeType call checked here that fails prints a message and exits.
 */
#include "axes/FreeTypeFace.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

namespace {

[[noreturn]] void exitWithMessage(const std::string& message) {
    std::cerr << message << std::endl;
    std::exit(1);
}

}  // namespace

FreeTypeFace::FreeTypeFace(QByteArray fontBytes, int pixelSize) : bytes(std::move(fontBytes)) {
    if (FT_Init_FreeType(&library) != 0) {
        exitWithMessage("CRITICAL ERROR: Freetype could not init FreeType Library");
    }
    // The pointer comes from the member, since the parameter has been moved from.
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes.constData());
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        exitWithMessage("CRITICAL ERROR: Freetype failed to load font");
    }
    // FreeType refuses a height of 0 when the width is 0 too.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
}

FreeTypeFace::~FreeTypeFace() {
    // The face has to go first: FT_Done_FreeType also destroys the library's remaining faces, and
    // face would then dangle.
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

const FT_GlyphSlotRec& FreeTypeFace::renderGlyph(unsigned long code) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
        exitWithMessage("CRITICAL ERROR: Freetype failed to load Glyph");
    }
    return *face->glyph;
}
