#pragma once

#include <string>
#include <string_view>

// "\xC3" for the byte 0xC3: two upper-case hex digits after a backslash and x.
std::string utils_hexEscapeByte(unsigned char byte);

// The text with every byte that is not part of a well-formed UTF-8 sequence
// replaced by its hex escape. Exception messages built from a caller's bytes
// stay valid UTF-8 this way, so a scripting binding can turn them into its
// own string type.
std::string utils_escapeInvalidUtf8(std::string_view text);
