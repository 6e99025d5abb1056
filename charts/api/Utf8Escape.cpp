/*
 * Copies text through unchanged except for bytes that break UTF-8, which come out as readable hex
 * escapes. The scan measures the sequence at its current position: a well-formed one is copied
 * whole, while a rejected lead byte is escaped alone and scanning resumes at the very next byte.
 */
#include "api/Utf8Escape.h"

#include <array>
#include <cstddef>

namespace {

// Length of the well-formed UTF-8 sequence that starts at text[start], or 0
// when none does: overlong forms, surrogates and code points above U+10FFFF
// are not well-formed.
std::size_t sequenceLength(std::string_view text, std::size_t start) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(start);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // Only the second byte's range depends on the lead. After E0 it starts at A0, so the overlong
    // E0 80 80 is refused; after ED it ends at 9F, which shuts out surrogates.
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondMin = lead == 0xE0 ? 0xA0 : 0x80;
        secondMax = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondMin = lead == 0xF0 ? 0x90 : 0x80;
        secondMax = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, which also keeps the reads
    // below in bounds.
    if (start + length > text.size()) {
        return 0;
    }
    const unsigned char second = byteAt(start + 1);
    if (second < secondMin || second > secondMax) {
        return 0;
    }
    for (std::size_t i = start + 2; i < start + length; ++i) {
        if (byteAt(i) < 0x80 || byteAt(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string utils_hexEscapeByte(unsigned char byte) {
    constexpr std::array kDigits{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string utils_escapeInvalidUtf8(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            escaped += utils_hexEscapeByte(static_cast<unsigned char>(text[i]));
            // One byte only, so valid text after a broken sequence survives: E2 82 41 becomes
            // \xE2\x82A.
            ++i;
        } else {
            escaped.append(text.substr(i, length));
            i += length;
        }
    }
    return escaped;
}
