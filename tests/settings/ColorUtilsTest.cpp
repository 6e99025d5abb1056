/*
 * Runs colour input through two kinds of check and two conversions. The RGBA conversion is
 * expected to end the process with exit code 1 on bad input, while the throwing checks raise
 * std::invalid_argument, so each has its own table of bad vectors paired with the message it must
 * give. The remaining tests cover accepted input and the Qt stylesheet text, including its
 * independence from the C locale.
 */
#include "settings/ColorUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Ordered comparisons with NaN are false, so a check that rejects only v < 0 or v > 1 would let it
// through. The rows that use it demand a rejection.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ColorToGlmVec, FillsFromTheLeftWithOpaqueDefault) {
    const std::vector<float> one{0.5f};
    EXPECT_EQ(utils_colorToGlmVec(one), glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
    const std::vector<float> three{0.2f, 0.4f, 0.6f};
    EXPECT_EQ(utils_colorToGlmVec(three), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    const std::vector<float> four{1.0f, 1.0f, 1.0f, 0.0f};
    EXPECT_EQ(utils_colorToGlmVec(four), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

struct FatalColorCase {
    std::vector<float> color;
    const char* messagePattern;
};

class ColorToGlmVecDeath : public testing::TestWithParam<FatalColorCase> {};

TEST_P(ColorToGlmVecDeath, EndsTheProcessWithItsMessage) {
    const FatalColorCase& c = GetParam();
    // EXPECT_EXIT runs the call in a child process, so the exit doesn't end the test run, and
    // matches the pattern against the child's stderr.
    EXPECT_EXIT(utils_colorToGlmVec(c.color.data(), static_cast<int>(c.color.size())), testing::ExitedWithCode(1),
                c.messagePattern);
}

// Both patterns are regular expressions, hence the escapes: an unescaped [0, 1] would match a
// single character out of that set.
const char* const kSizeMessage =
    "CRITICAL ERROR: Color must be an array of size 1-4 \\(that will fill RGBA array from left to right\\)\\.";
const char* const kRangeMessage = "CRITICAL_ERROR: RGBA color must be in the range \\[0, 1\\]";

INSTANTIATE_TEST_SUITE_P(Cases, ColorToGlmVecDeath,
                         testing::Values(FatalColorCase{{}, kSizeMessage},
                                         FatalColorCase{{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, kSizeMessage},
                                         // The range check comes before the size check.
                                         FatalColorCase{{0.1f, 0.2f, 1.5f, 0.4f, 0.5f}, kRangeMessage},
                                         FatalColorCase{{-0.01f}, kRangeMessage},
                                         FatalColorCase{{0.5f, kNaN}, kRangeMessage}));

struct InvalidColorCase {
    std::vector<float> color;
    const char* message;
};

class ThrowOnInvalidColor : public testing::TestWithParam<InvalidColorCase> {};

TEST_P(ThrowOnInvalidColor, ThrowsInvalidArgumentWithItsMessage) {
    const InvalidColorCase& c = GetParam();
    // Written out instead of using EXPECT_THROW because the text of the exception is compared too.
    try {
        throwExpectionOnInvalidColor(c.color);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_THROW(throwExpectionOnInvalidColorOptional(c.color), std::invalid_argument);
}

const char* const kLengthText = "Color must be an array of length 1-4 (RGBA)";
const char* const kRangeText = "Color RGBA entries must be a value between 0 and 1.";

INSTANTIATE_TEST_SUITE_P(Cases, ThrowOnInvalidColor,
                         testing::Values(InvalidColorCase{{}, kLengthText},
                                         InvalidColorCase{{0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, kLengthText},
                                         InvalidColorCase{{1.01f}, kRangeText},
                                         InvalidColorCase{{0.0f, -1.0f}, kRangeText},
                                         InvalidColorCase{{kNaN}, kRangeText},
                                         InvalidColorCase{{0.2f, std::numeric_limits<float>::infinity()}, kRangeText}));

TEST(ThrowOnInvalidColor, AcceptsValidAndUnsetColours) {
    // Both ends of the range are valid: 0.0 here and 1.0 in the next line must pass.
    EXPECT_NO_THROW(throwExpectionOnInvalidColor({0.0f}));
    EXPECT_NO_THROW(throwExpectionOnInvalidColor({0.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_NO_THROW(throwExpectionOnInvalidColorOptional(std::nullopt));
}

TEST(BackgroundStylesheet, ScalesEveryComponentTo255WithSixDecimals) {
    // Alpha is scaled like the other channels, so an opaque 1 becomes 255.000000.
    EXPECT_EQ(utils_glmBackgroundColorToQtStylesheet({1, 1, 1, 1}).toStdString(),
              "background-color: rgba(255.000000, 255.000000, 255.000000, 255.000000);");
    EXPECT_EQ(utils_glmBackgroundColorToQtStylesheet({0, 0, 0, 1}).toStdString(),
              "background-color: rgba(0.000000, 0.000000, 0.000000, 255.000000);");
}

TEST(BackgroundStylesheet, DoesNotDependOnTheProcessLocale) {
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (german == nullptr) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    }
    // 0.5 * 255 gives 127.5. German number formatting would write it as 127,500000, and that comma
    // would read as another separator in the rgba list.
    const std::string sheet = utils_glmBackgroundColorToQtStylesheet({0.5f, 0, 0, 1}).toStdString();
    // The locale belongs to the whole process, so it is set back before the comparison and later
    // tests don't inherit the decimal comma.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(sheet, "background-color: rgba(127.500000, 0.000000, 0.000000, 255.000000);");
}

}  // namespace
