/*
 * Runs utils_escapeInvalidUtf8 over well-formed and broken byte sequences and compares the exact
 * result, then checks the formatter for a single byte on its own. Well-formed letters come through
 * unchanged, while a byte that belongs to none turns into a backslash, an x and two hex digits.
 */
#include "api/Utf8Escape.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Utf8Check.h"

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

class EscapeInvalidUtf8 : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeInvalidUtf8, KeepsWellFormedLettersAndEscapesEveryOtherByte) {
    const EscapeCase& c = GetParam();
    const std::string escaped = utils_escapeInvalidUtf8(c.text);
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_TRUE(isValidUtf8(escaped));
}

// After a broken byte, reading resumes at the very next one: of C3 C3 A9 the first is escaped and
// the other two stay together as a letter. The literal a\x80 is cut before the b because b is a
// hex digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeInvalidUtf8,
    testing::Values(EscapeCase{"Ascii", "Close 2024", "Close 2024"},
                    EscapeCase{"Empty", "", ""},
                    EscapeCase{"TwoByteLetter", "Caf\xC3\xA9", "Caf\xC3\xA9"},
                    EscapeCase{"FourByteLetter", "\xF0\x9F\x93\x88", "\xF0\x9F\x93\x88"},
                    EscapeCase{"LoneLeadByte", "\xC3", "\\xC3"},
                    EscapeCase{"StrayContinuation", "a\x80" "b", "a\\x80b"},
                    EscapeCase{"NeverInUtf8", "\xFF", "\\xFF"},
                    EscapeCase{"CutShort", "\xE2\x80", "\\xE2\\x80"},
                    EscapeCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
                    EscapeCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                    EscapeCase{"BeyondUnicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                    EscapeCase{"ValidAfterInvalid", "\xC3\xC3\xA9", "\\xC3\xC3\xA9"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(HexEscapeByte, WritesTwoUpperCaseDigits) {
    EXPECT_EQ(utils_hexEscapeByte(0xC3), "\\xC3");
    // A value below 0x10 keeps its leading zero.
    EXPECT_EQ(utils_hexEscapeByte(0x05), "\\x05");
    EXPECT_EQ(utils_hexEscapeByte(0xFF), "\\xFF");
}

}  // namespace
