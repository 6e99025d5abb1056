/*
 * Holds checkStringIsValid to both sides of its range: strings of seven-bit bytes pass, and a
 * string with a higher byte must throw a std::runtime_error whose whole text is compared. The
 * refused cases share one parameterised body, which also requires the message itself to be
 * well-formed UTF-8.
 */
#include "api/StringValidation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/Utf8Check.h"

namespace {

TEST(CheckStringIsValid, AcceptsSevenBitAscii) {
    // An empty string has no byte to refuse, so it passes.
    EXPECT_NO_THROW(checkStringIsValid(""));
    // Tab and 0x7F are control characters and pass too: what counts is the value of the byte, not
    // whether it prints.
    EXPECT_NO_THROW(checkStringIsValid("Close (USD) ~ 50%\t\x7F"));
}

struct RefusedCase {
    const char* name;
    std::string text;
    std::string message;
};

class CheckStringIsValidRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(CheckStringIsValidRefuses, NamesTheFirstByteEscapedInAValidUtf8Message) {
    const RefusedCase& c = GetParam();
    try {
        checkStringIsValid(c.text);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), c.message);
        EXPECT_TRUE(isValidUtf8(e.what()));
    }
}

// The en dash of the fixed text is itself UTF-8.
const std::string kTail = " is not valid. Only basic ASCII characters (0\xE2\x80\x93" "127) are supported.";

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckStringIsValidRefuses,
    testing::Values(
        // Only the first byte of the two-byte letter is named; the text keeps the letter.
        RefusedCase{"TwoByteLetter", "Caf\xC3\xA9", "The character \\xC3in string Caf\xC3\xA9" + kTail},
        RefusedCase{"FirstOfSeveral", "a\xE2\x82\xAC b\xC3\xA9", "The character \\xE2in string a\xE2\x82\xAC b\xC3\xA9" + kTail},
        RefusedCase{"InvalidUtf8", "x\xFF" "y", "The character \\xFFin string x\\xFFy" + kTail}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
