/*
 * Checks the text of y-axis labels and which of them a band has room for. Tick labels are built
 * from a start, a spacing and a count, with decimals chosen so that neighbouring ticks read
 * differently; single values are then formatted with the decimals or unit of the ticks around
 * them. Fixed, compact, percent and listed formats each have their own table. The remaining tests
 * are geometric: they take a label as centred on its tick and compare its extent with the band's
 * edges or with a range of rows.
 */
#include "axes/YTickLabelText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

// The ticks are start, start + spacing and so on, count of them. Both expected lists come from the
// same ticks, but configuredDecimals is passed to the fixed format only.
struct LabelCase {
    const char* name;
    double start, spacing;
    int count;
    int configuredDecimals;
    std::vector<std::string> fixed;
    std::vector<std::string> compact;  // empty when the values stay below a thousand
};

class YTickLabelTexts : public testing::TestWithParam<LabelCase> {};

TEST_P(YTickLabelTexts, ShowWhatTellsTheTicksApart) {
    const LabelCase& c = GetParam();
    const std::vector<std::string> fixed = fixedYTickLabels(c.start, c.spacing, c.count, c.configuredDecimals, 64);
    EXPECT_THAT(fixed, ElementsAreArray(c.fixed));
    // A set drops duplicates, so its size falls below the list's as soon as two labels are equal.
    // This also guards the expected lists in the table against a repeated text.
    EXPECT_EQ(std::set<std::string>(fixed.begin(), fixed.end()).size(), fixed.size()) << "two ticks read the same";
    EXPECT_THAT(compactYTickLabels(c.start, c.spacing, c.count, 64), ElementsAreArray(c.compact));
}

INSTANTIATE_TEST_SUITE_P(
    Axes, YTickLabelTexts,
    testing::Values(
        LabelCase{"PricesAtTheConfiguredDecimals", 100.0, 20.0, 3, 2, {"100.00", "120.00", "140.00"}, {}},
        LabelCase{"FxQuotesNeedMoreDecimals", 1.0852, 0.0002, 3, 2, {"1.0852", "1.0854", "1.0856"}, {}},
        LabelCase{"QuarterStepsKeepTheConfiguredDecimals", 1.0, 0.025, 3, 2, {"1.00", "1.02", "1.05"}, {}},
        LabelCase{"QuarterStepsThatWouldRepeat", 1.0, 0.025, 3, 1, {"1.000", "1.025", "1.050"}, {}},
        LabelCase{"HalvedSpacingThatWouldRepeat", 0.0, 0.0125, 3, 1, {"0.0000", "0.0125", "0.0250"}, {}},
        LabelCase{"OneTickKeepsTheConfiguredDecimals", 1.0852, 0.0002, 1, 2, {"1.09"}, {}},
        LabelCase{"ZeroThroughRoundingResidue", -0.6, 0.3, 3, 2, {"-0.60", "-0.30", "0.00"}, {}},
        LabelCase{"Volumes", 0.0, 20e6, 6, 0,
                  {"0", "20000000", "40000000", "60000000", "80000000", "100000000"},
                  {"0", "20M", "40M", "60M", "80M", "100M"}},
        LabelCase{"VolumesBetweenRoundMillions", 92.0e6, 0.2e6, 3, 0, {"92000000", "92200000", "92400000"},
                  {"92.0M", "92.2M", "92.4M"}},
        LabelCase{"Thousands", 300e3, 25e3, 3, 0, {"300000", "325000", "350000"}, {"300K", "325K", "350K"}},
        LabelCase{"Billions", 1.0e9, 0.1e9, 3, 2, {"1000000000.00", "1100000000.00", "1200000000.00"},
                  {"1.0B", "1.1B", "1.2B"}},
        LabelCase{"NegativeMillions", -2e6, 1e6, 3, 0, {"-2000000", "-1000000", "0"}, {"-2M", "-1M", "0"}},
        LabelCase{"Trillions", 0.0, 5e12, 2, 0, {"0", "5000000000000"}, {"0", "5T"}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(YTickLabelDecimals, TheConfiguredOnesWhereverTheyTellTheTicksApart) {
    EXPECT_EQ(yTickDecimals(100.0, 20.0, 3, 2, 64), 2);
    EXPECT_EQ(yTickDecimals(1.0, 0.025, 3, 2, 64), 2);
    EXPECT_EQ(yTickDecimals(1.0, 0.025, 3, 1, 64), 3) << "1.0, 1.0, 1.1 would repeat";
    // A spacing of 0.0002 needs four decimals; at the configured two, all three ticks would read
    // 1.09.
    EXPECT_EQ(yTickDecimals(1.0852, 0.0002, 3, 2, 64), 4);
    EXPECT_EQ(yTickDecimals(100.0, 20.0, 3, 80, 64), 64) << "never above the cap";
}

TEST(YTickLabelDecimals, NeverFewerThanConfiguredNorMoreThanTheCap) {
    // The configured count is a lower bound: 0.001 needs three decimals, but five were asked for.
    EXPECT_EQ(yLabelDecimals(0.001, 5, 64), 5);
    EXPECT_EQ(yLabelDecimals(0.001, 0, 64), 3);
    // Plain rounding up of the negative logarithm would give 4 here, because the spacing lies just
    // under 0.001.
    EXPECT_EQ(yLabelDecimals(0.00099999999, 0, 64), 3) << "a hair below a power of ten";
    // This spacing would need 300 decimals, so the cap decides.
    EXPECT_EQ(yLabelDecimals(1e-300, 2, 64), 64);
    // A spacing of zero has no logarithm to derive decimals from, and the configured count stands.
    EXPECT_EQ(yLabelDecimals(0.0, 2, 64), 2);
}

// A value between ticks start, start + spacing, ... (count of them) in their format.
struct ValueCase {
    // The ticks are described as in LabelCase; value is the number to be written among them and
    // need not fall on one.
    const char* name;
    double value;
    double start, spacing;
    int count;
    int configuredDecimals;
    std::string fixed;
    std::string compact;  // empty when the ticks stay below a thousand
};

class YValueLabel : public testing::TestWithParam<ValueCase> {};

TEST_P(YValueLabel, ReadsLikeTheTicksAroundIt) {
    const ValueCase& c = GetParam();
    // The decimals come from the ticks alone and the value is only rounded to them: 1.08537 among
    // ticks 0.0002 apart reads 1.0854.
    EXPECT_EQ(fixedYValueLabel(c.value, yTickDecimals(c.start, c.spacing, c.count, c.configuredDecimals, 64)),
              c.fixed);
    EXPECT_EQ(compactYValueLabel(c.value, c.start, c.spacing, c.count, 64), c.compact);
}

// Compact values take the unit of the ticks and one decimal more than they show. Ticks 20M apart
// show none, so 92437000 reads 92.4M; ticks 0.2M apart show one, so it reads 92.44M. The ticks 0,
// 500000 and 1000000 are in millions, which makes 950000 read 0.95M and not 950K. A value that
// rounds to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Axes, YValueLabel,
    testing::Values(ValueCase{"PriceAtTheConfiguredDecimals", 123.456, 100.0, 20.0, 3, 2, "123.46", ""},
                    ValueCase{"FxQuoteAtTheTicksDecimals", 1.08537, 1.0852, 0.0002, 3, 2, "1.0854", ""},
                    ValueCase{"WholeNumbersConfigured", 41.7, 0.0, 10.0, 5, 0, "42", ""},
                    ValueCase{"TinyNegativeReadsZero", -0.001, -0.6, 0.3, 3, 2, "0.00", ""},
                    ValueCase{"VolumeOneDecimalFinerThanTheTicks", 92437000.0, 0.0, 20e6, 6, 0, "92437000",
                              "92.4M"},
                    ValueCase{"VolumeBetweenFinerTicks", 92437000.0, 92.0e6, 0.2e6, 3, 0, "92437000", "92.44M"},
                    ValueCase{"ThousandsInTheTicksUnit", 950e3, 0.0, 500e3, 3, 0, "950000", "0.95M"},
                    ValueCase{"NegativeValue", -1.5e6, -2e6, 1e6, 3, 0, "-1500000", "-1.5M"},
                    ValueCase{"ZeroInCompactTicks", 0.0, 0.0, 20e6, 6, 0, "0", "0"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

struct BandCase {
    double tickPixels;
    int lineHeight;
    double bandPixels;
    bool inside;
};

class YLabelInsideBand : public testing::TestWithParam<BandCase> {};

TEST_P(YLabelInsideBand, KeepsOnlyLabelsTheBandsEdgesDoNotCut) {
    const BandCase& c = GetParam();
    // A label reaches half its line height to either side of the tick. With 10 pixels in a band of
    // 100, a tick at 5 covers 0 to 10 and just fits, while 4.9 would be cut by a tenth of a pixel;
    // 95 and 95.1 mirror this at the other edge.
    EXPECT_EQ(yLabelInsideBand(c.tickPixels, c.lineHeight, c.bandPixels), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, YLabelInsideBand,
                         testing::Values(BandCase{50.0, 10, 100.0, true}, BandCase{5.0, 10, 100.0, true},
                                         BandCase{4.9, 10, 100.0, false}, BandCase{95.0, 10, 100.0, true},
                                         BandCase{95.1, 10, 100.0, false}, BandCase{-20.0, 10, 100.0, false}));

TEST(YTicksThatFitBand, OneLineOfRoomBetweenLabels) {
    // Each label takes its own line and an empty one, 18 pixels here: 139 pixels hold seven such
    // steps, which makes eight ticks, and 575 hold 31, which makes 32.
    EXPECT_EQ(yTicksThatFitBand(139.0, 9), 8);  // a fifth of a 720-pixel canvas
    EXPECT_EQ(yTicksThatFitBand(575.0, 9), 32);
    EXPECT_EQ(yTicksThatFitBand(10.0, 9), 2) << "never fewer than two";
    EXPECT_GT(yTicksThatFitBand(0.0, 9), 1000) << "a band not laid out yet limits nothing";
}

}  // namespace

namespace {

struct PercentCase {
    const char* name;
    double start, spacing;
    int count;
    std::vector<std::string> labels;
};

class PercentTickLabels : public testing::TestWithParam<PercentCase> {};

TEST_P(PercentTickLabels, ReadAsSignedPercents) {
    const PercentCase& c = GetParam();
    // Gains carry an explicit plus sign and losses a minus. Zero has neither sign nor decimals,
    // even where its neighbours read -2.5% and +2.5%.
    EXPECT_THAT(percentYTickLabels(c.start, c.spacing, c.count, 64), ElementsAreArray(c.labels));
}

// The decimals the spacing needs; no change reads "0%".
INSTANTIATE_TEST_SUITE_P(
    Axes, PercentTickLabels,
    testing::Values(PercentCase{"WholeSteps", -40.0, 40.0, 4, {"-40%", "0%", "+40%", "+80%"}},
                    PercentCase{"AcrossNoChange", -5.0, 2.5, 5, {"-5.0%", "-2.5%", "0%", "+2.5%", "+5.0%"}},
                    PercentCase{"Gains", 10.0, 2.5, 2, {"+10.0%", "+12.5%"}},
                    PercentCase{"FineSteps", -0.1, 0.05, 3, {"-0.10%", "-0.05%", "0%"}},
                    PercentCase{"RoundingResidueAtZero", -0.2, 0.1, 3, {"-0.2%", "-0.1%", "0%"}}),
    [](const testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

TEST(PercentValueLabel, SignsAndRounding) {
    EXPECT_EQ(percentYValueLabel(12.5, 1), "+12.5%");
    EXPECT_EQ(percentYValueLabel(-3.0, 1), "-3.0%");
    // The sign is decided after rounding: 0.04 at one decimal is 0.0, so it must not read +0.0%.
    EXPECT_EQ(percentYValueLabel(0.04, 1), "0%");
    EXPECT_EQ(percentYValueLabel(-0.0, 1), "0%");
    // NaN stands for no value and gives an empty text.
    EXPECT_EQ(percentYValueLabel(std::numeric_limits<double>::quiet_NaN(), 1), "");
}

struct ListedCase {
    const char* name;
    std::vector<double> values;
    std::vector<std::string> labels;
};

class ListedTickLabels : public testing::TestWithParam<ListedCase> {};

// Here the ticks are given one by one, since those of a log axis are not evenly spaced. One count
// of decimals serves the whole list: 0.02 needs two, so 0.1 reads 0.10. An empty list gives no
// labels.
TEST_P(ListedTickLabels, ShowTheDecimalsTheRoundestTickNeeds) {
    EXPECT_THAT(listedYTickLabels(GetParam().values, 64), ElementsAreArray(GetParam().labels));
}

INSTANTIATE_TEST_SUITE_P(
    LogAxes, ListedTickLabels,
    testing::Values(ListedCase{"WholeDecades", {1.0, 10.0, 100.0}, {"1", "10", "100"}},
                    ListedCase{"OneTwoFive", {20.0, 50.0, 100.0, 200.0}, {"20", "50", "100", "200"}},
                    ListedCase{"Cents", {0.02, 0.05, 0.1, 0.2}, {"0.02", "0.05", "0.10", "0.20"}},
                    ListedCase{"None", {}, {}}),
    [](const testing::TestParamInfo<ListedCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct MeetsCase {
    const char* name;
    double tickPixels;
    int lowRow, highRow;
    bool meets;
};

class LabelMeetsRows : public testing::TestWithParam<MeetsCase> {};

TEST_P(LabelMeetsRows, WhenAnyRowOfTheLabelIsCovered) {
    const MeetsCase& c = GetParam();
    // The label covers five rows to either side of its tick, and sharing an edge is not meeting:
    // at 35 it ends at row 40, where the box begins, but at 40 it covers 35 to 45 and overlaps.
    EXPECT_EQ(yLabelMeetsRows(c.tickPixels, 10, c.lowRow, c.highRow), c.meets);
}

// A label 10 rows tall centred on the tick.
INSTANTIATE_TEST_SUITE_P(Rows, LabelMeetsRows,
                         testing::Values(MeetsCase{"Inside", 50.0, 40, 60, true},
                                         MeetsCase{"HalfBelowTheBox", 40.0, 40, 60, true},
                                         MeetsCase{"HalfAboveTheBox", 60.0, 40, 60, true},
                                         MeetsCase{"TouchingBelow", 35.0, 40, 60, false},
                                         MeetsCase{"TouchingAbove", 65.0, 40, 60, false},
                                         MeetsCase{"FarAway", 100.0, 40, 60, false}),
                         [](const testing::TestParamInfo<MeetsCase>& info) { return std::string(info.param.name); });

}  // namespace
