/*
 * Rasterises the seven-bit characters of a font in two passes: the first measures the bitmaps and
 * packs them into rows, the second copies them into one texture of the packed size. Each
 * character's metrics and place in the texture go into a map that the lookups read. The
 * constructor does all of this, so a finished atlas only has to be bound and queried.
 */
#include "axes/CharTextureAtlas.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "axes/FontFile.h"
#include "axes/FreeTypeFace.h"
#include "axes/GlyphRowPacking.h"

namespace {

constexpr unsigned long kCharacterCodes = 128;
// This has to be a code below kCharacterCodes, because the fallback lookup uses at(), which throws
// for a missing key.
constexpr char kSubstitute = '?';

}  // namespace

CharTextureAtlas::CharTextureAtlas(QOpenGLFunctions_3_3_Core& gl, unsigned int textureUnit, Font font,
                                   int pixelSize)
    : gl(gl), textureUnit(textureUnit), font(font), pixelSize(pixelSize), texture(gl) {
    setupCharTextureAtlas();
}

void CharTextureAtlas::setupCharTextureAtlas() {
    const FontFile file(font);
    const QByteArray bytes = file.readBytes();
    if (bytes.isEmpty()) {
        std::cerr << "CRITICAL ERROR: Freetype failed to open font from resources!" << std::endl;
        std::exit(1);
    }
    GLint maxSide = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);

    // Measuring pass: the texture is allocated once at its final size. Glyphs
    // too large for any texture the driver allows are drawn at a smaller size
    // rather than not at all.
    std::unique_ptr<FreeTypeFace> face;
    std::optional<GlyphRowPacking> packing;
    // Integer halving takes a size of 25 through 12, 6 and 3 to 1, where the loop stops even
    // without a packing. The member pixelSize ends as the size really used, while AxisTickLabels
    // remembers the size it asked for and so does not rebuild a reduced atlas on each write.
    while (true) {
        face = std::make_unique<FreeTypeFace>(bytes, pixelSize);
        std::vector<glm::ivec2> sizes;
        sizes.reserve(kCharacterCodes);
        for (unsigned long code = 0; code < kCharacterCodes; ++code) {
            const FT_Bitmap& bitmap = face->renderGlyph(code).bitmap;
            sizes.emplace_back(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
        }
        packing = packGlyphRows(sizes, maxSide);
        if (packing || pixelSize <= 1) {
            break;
        }
        std::cerr << "Glyphs of " << pixelSize << " pixels exceed the GL texture size limit of " << maxSide
                  << "; drawing them at " << pixelSize / 2 << " pixels." << std::endl;
        pixelSize /= 2;
    }
    if (!packing) {
        // No driver is this small; without room every glyph samples blank texels.
        packing = GlyphRowPacking{1, 1, std::vector<glm::ivec2>(kCharacterCodes, glm::ivec2(0, 0))};
    }
    // A font whose glyphs all lack ink packs to nothing, and the texture still needs at least one
    // texel each way.
    atlasWidth = static_cast<unsigned int>(std::max(packing->width, 1));
    atlasHeight = static_cast<unsigned int>(std::max(packing->height, 1));

    // Filled through the atlas's own unit, so no other unit loses its binding.
    gl.glActiveTexture(textureUnit);
    // Cleared texels: the gaps between glyphs and the ends of short rows stay blank.
    texture.allocateClearedRed(static_cast<int>(atlasWidth), static_cast<int>(atlasHeight));

    // The glyph slot holds one bitmap at a time, so the pixels are rendered again here. The face
    // is the one last measured, which keeps the bitmaps the same size as their packed places.
    for (unsigned long code = 0; code < kCharacterCodes; ++code) {
        const FT_GlyphSlotRec& glyph = face->renderGlyph(code);
        const FT_Bitmap& bitmap = glyph.bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int rows = static_cast<int>(bitmap.rows);
        const glm::ivec2 offset = packing->offsets[code];
        // Blank glyphs such as the space fail this test, and so does a 5 by 7 glyph in the 1 by 1
        // fallback, as 0 + 5 exceeds 1. They get size 0 but keep their advance, so the text around
        // them stays spaced.
        const bool placed = width > 0 && rows > 0 && offset.x + width <= static_cast<int>(atlasWidth) &&
                            offset.y + rows <= static_cast<int>(atlasHeight);
        if (placed) {
            texture.writeRed(offset.x, offset.y, width, rows, bitmap.buffer);
        }
        characters.emplace(static_cast<char>(code),
                           Character{texture.getId(),
                                     placed ? glm::ivec2(width, rows) : glm::ivec2(0, 0),
                                     {glyph.bitmap_left, glyph.bitmap_top},
                                     static_cast<unsigned int>(glyph.advance.x),
                                     offset.x,
                                     offset.y});
    }
    digitHeight = characters.at('1').size.y;
}

Character CharTextureAtlas::getCharacter(const char& c) const {
    if (!characters.contains(c)) {
        std::cerr << "Cannot find the character '" << c << "' in the atlas." << std::endl;
    }
    return glyphOrSubstitute(c);
}

// The reference points into the map and ends with the atlas. Text is looked up byte by byte, so a
// two-byte UTF-8 letter comes out as two substitutes.
const Character& CharTextureAtlas::glyphOrSubstitute(char c) const {
    const auto found = characters.find(c);
    return found != characters.end() ? found->second : characters.at(kSubstitute);
}

void CharTextureAtlas::activateAndBind() { texture.bind(textureUnit); }

void CharTextureAtlas::unBind() { texture.unBind(); }
