#pragma once

#include <string>

// Refuses text the built-in glyph atlases cannot draw: at the first byte of
// 128 or more, throws std::runtime_error naming that byte (hex-escaped) and
// the whole text.
void checkStringIsValid(const std::string& text);
