/*
 * Checks two lookups from a weight name to a Qt font weight against one table. They must agree on
 * the known names; on an unknown one the first returns an empty optional and the second ends the
 * process.
 */
#include "widgets/FontWeights.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WeightCase {
    const char* name;
    int weight;
};

class FontWeightNames : public testing::TestWithParam<WeightCase> {};

TEST_P(FontWeightNames, MapToTheirWeight) {
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(utils_stringToQtFontWeight(name), GetParam().weight);
    // The result is an optional, so an empty one fails this comparison too.
    EXPECT_EQ(utils_findQtFontWeight(name), static_cast<QFont::Weight>(GetParam().weight));
}

INSTANTIATE_TEST_SUITE_P(Table, FontWeightNames,
                         testing::Values(WeightCase{"thin", 100}, WeightCase{"extralight", 200},
                                         WeightCase{"light", 300}, WeightCase{"normal", 400},
                                         WeightCase{"regular", 400}, WeightCase{"medium", 500},
                                         WeightCase{"demibold", 600}, WeightCase{"bold", 700},
                                         WeightCase{"extrabold", 800}, WeightCase{"black", 900},
                                         // Trimmed and lower-cased before the lookup.
                                         WeightCase{" Bold\t", 700}, WeightCase{"EXTRABOLD", 800}));

TEST(FontWeightNames, UnknownNamesAreNotFound) {
    // A name has to match as a whole: neither a repeated name nor the number itself is accepted.
    for (const char* name : {"semibold", "", "bold bold", "700"}) {
        EXPECT_FALSE(utils_findQtFontWeight(QString::fromUtf8(name)).has_value()) << name;
    }
}

TEST(FontWeightNames, AnUnknownNameEndsTheProcessQuotingItAsPassed) {
    // The message has two spaces after the colon, one of them from the argument: trimming and
    // lower-casing serve the lookup only.
    EXPECT_EXIT(utils_stringToQtFontWeight(" SemiBold"), testing::ExitedWithCode(1),
                "^CRITICAL ERROR: Invalid font weight:  SemiBold\n$");
}

}  // namespace
