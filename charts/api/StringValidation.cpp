#include "api/StringValidation.h"

#include <algorithm>
#include <stdexcept>

#include "api/Utf8Escape.h"

void checkStringIsValid(const std::string& text) {
    const auto invalid =
        std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; });
    if (invalid == text.end()) {
        return;
    }
    // A lone byte of 128 or more is never UTF-8 by itself, so it is always
    // escaped; the text keeps its well-formed letters.
    throw std::runtime_error("The character " + utils_hexEscapeByte(static_cast<unsigned char>(*invalid)) +
                             "in string " + utils_escapeInvalidUtf8(text) +
                             " is not valid. Only basic ASCII characters (0\u2013127) are supported.");
}
