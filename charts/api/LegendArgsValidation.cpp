#include "api/LegendArgsValidation.h"

#include <stdexcept>

#include "api/ColorUtils.h"
#include "axes/FontFile.h"

void checkStringIsValid(const std::string& s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 128) {
            throw std::runtime_error("The character " + std::string(1, c) + "in string " + s +
                                     " is not valid. Only basic ASCII characters (0\u2013127) are supported.");
        }
    }
}

void checkLegendItemColors(const std::vector<LegendItem>& items) {
    for (const LegendItem& item : items) {
        throwExpectionOnInvalidColor(item.leftColor);
        throwExpectionOnInvalidColor(item.rightColor);
    }
}

void checkLegendSettings(const LegendSettings& settings) {
    throwExpectionOnInvalidColorOptional(settings.fontColor);
    throwExpectionOnInvalidColor(settings.backgroundColor);
    const FontFile knownFont(settings.font);  // throws "Invalid font." for a value that names no font
    if (settings.fontSize <= 0) {
        throw std::invalid_argument("Legend fontSize must be greater than 0.");
    }
}
