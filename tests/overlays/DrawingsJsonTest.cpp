/*
 * Checks writing drawings to JSON and reading them back against the x axis of a plot. On an axis
 * with dates an anchor is written by its date, which the reader looks up to find the index again;
 * without dates the index has to carry it. The reader tolerates unknown fields and missing
 * optional ones, but refuses bad input with an exception whose message names the place and the
 * problem.
 */
#include "overlays/DrawingsJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/SharedXData.h"

namespace {

// Kept at namespace scope so that the strings outlive the axis data built from a reference to
// them.
const std::vector<std::string> kDates{"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04"};

SharedXData stringDates() {
    SharedXData xData;
    xData.handleNewXDataVector(XDates(VectorRef<std::string>(kDates)));
    return xData;
}

// The colour parts are exact in binary, so a round trip can be compared for equality.
Drawing trendLine(double fromIndex, double toIndex) {
    Drawing d;
    d.kind = DrawingKind::TrendLine;
    d.band = 1;
    d.from = {fromIndex, 10.0};
    d.to = {toIndex, 12.5};
    d.color = {0.25f, 0.5f, 0.75f, 1.0f};
    d.width = 0.5;
    d.dashed = true;
    return d;
}

TEST(DrawingsJson, TrendLineIsWrittenByItsDatesAndReadBackOnThem) {
    const SharedXData xData = stringDates();
    // The dates have indices 0 to 3. Index 1 is written as the second date; 5.5 lies past the end
    // and becomes the last date plus an offset of 5.5 - 3 = 2.5.
    const std::string json = utils_drawingsToJson({trendLine(1.0, 5.5)}, xData);
    EXPECT_THAT(json, testing::HasSubstr("\"version\": 1"));
    EXPECT_THAT(json, testing::HasSubstr("\"date\": \"2024-01-02\""));
    // Beyond the last date: the last date and the spacings after it.
    EXPECT_THAT(json, testing::HasSubstr("\"date\": \"2024-01-04\""));
    EXPECT_THAT(json, testing::HasSubstr("\"offset\": 2.5"));
    // The last argument is the number of bands. The line sits in band 1, so at least two are
    // needed for it to be accepted.
    const std::vector<Drawing> read = utils_drawingsFromJson(json, xData, 2);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], trendLine(1.0, 5.5));
}

TEST(DrawingsJson, EveryKindSurvivesARoundTripOnAnAxisWithoutDates) {
    Drawing price;
    price.kind = DrawingKind::PriceLine;
    // A price line is stored by one price and a note by one point, so both anchors are set alike
    // to match what reading gives back.
    price.from = price.to = {0.0, 101.25};
    // The two escaped bytes are an e with an acute accent in UTF-8, so text beyond ASCII is
    // covered as well.
    price.text = "Stop \xc3\xa9";
    Drawing note;
    note.kind = DrawingKind::Note;
    note.from = note.to = {7.25, -3.0};
    note.text = "Earnings";
    note.fontSize = 14;
    const SharedXData noDates;
    // Index -2 lies before the first point and 7.25 between two points; both must come back
    // unchanged.
    const std::vector<Drawing> drawings{price, trendLine(-2.0, 3.0), note};
    EXPECT_EQ(utils_drawingsFromJson(utils_drawingsToJson(drawings, noDates), noDates, 2), drawings);
}

TEST(DrawingsJson, UnknownFieldsAndMissingOptionalsAreFine) {
    // One end is given by date and the other by index, which may be mixed within a drawing.
    // Unknown fields appear at three levels, one of them holding nested values.
    const std::string json = R"({"version": 1, "written_by": "someone", "drawings": [
        {"type": "trend_line", "from": {"date": "2024-01-01", "price": 1, "colour": "red"},
         "to": {"index": 3, "price": 2}, "color": [0, 0, 0, 1], "comment": {"nested": [1, 2]}}]})";
    const std::vector<Drawing> read = utils_drawingsFromJson(json, stringDates(), 1);
    ASSERT_EQ(read.size(), 1u);
    // Band and dashed are absent from the input, so these are their defaults.
    EXPECT_EQ(read[0].band, 0);
    EXPECT_EQ(read[0].from, (DrawingAnchor{0.0, 1.0}));
    EXPECT_EQ(read[0].to, (DrawingAnchor{3.0, 2.0}));
    EXPECT_FALSE(read[0].dashed);
}

// The message is only a part of the expected error text, enough to pin down the place and the
// reason.
struct RefusedJson {
    const char* name;
    std::string json;
    std::string message;
};

class DrawingsJsonRefused : public testing::TestWithParam<RefusedJson> {};

TEST_P(DrawingsJsonRefused, NamesWhatIsWrong) {
    try {
        utils_drawingsFromJson(GetParam().json, stringDates(), 2);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(GetParam().message));
    }
}

// Supplies a valid version and colour, so the fields passed in are the only possible reason for
// refusal.
std::string oneDrawing(const std::string& fields) {
    return R"({"version": 1, "drawings": [{"color": [0, 0, 0, 1], )" + fields + "}]}";
}

// -1e309 is well-formed JSON but exceeds the range of a double, and is refused at parsing. With
// two bands the highest valid band is 1, so band 2 is refused. The colour case spells out its
// whole document because the helper already puts in a valid colour. In the last case the first
// drawing is valid, which shows that the reported position is that of the faulty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingsJsonRefused,
    testing::Values(
        RefusedJson{"NotJson", "{\"version\": 1,", "not valid JSON"},
        RefusedJson{"NumberBeyondADouble", R"({"version": 1, "drawings": [{"type": "price_line", "price": -1e309}]})",
                    "not valid JSON"},
        RefusedJson{"NotAnObject", "[1, 2]", "must be an object"},
        RefusedJson{"NoVersion", R"({"drawings": []})", "\"version\""},
        RefusedJson{"LaterVersion", R"({"version": 2, "drawings": []})", "version 2"},
        RefusedJson{"NoList", R"({"version": 1})", "\"drawings\" list"},
        RefusedJson{"UnknownType", oneDrawing(R"("type": "circle")"), "drawings[0].type \"circle\""},
        RefusedJson{"BandBeyond", oneDrawing(R"("type": "price_line", "price": 1, "band": 2)"),
                    "drawings[0].band 2 lies outside 0 to 1"},
        RefusedJson{"PriceNotANumber", oneDrawing(R"("type": "price_line", "price": "1")"),
                    "drawings[0].price must be a number"},
        RefusedJson{"DateNotOnTheAxis",
                    oneDrawing(R"("type": "note", "text": "x", "at": {"date": "1999-12-31", "price": 1})"),
                    "drawings[0].at.date \"1999-12-31\" is not among the x-axis dates"},
        RefusedJson{"TimeOnAStringAxis",
                    oneDrawing(R"("type": "note", "text": "x", "at": {"time_ns": 0, "price": 1})"),
                    "needs time point dates"},
        RefusedJson{"PointWithoutX", oneDrawing(R"("type": "note", "text": "x", "at": {"price": 1})"),
                    "drawings[0].at needs an \"index\""},
        RefusedJson{"FarIndex",
                    oneDrawing(R"("type": "trend_line", "from": {"index": 2e9, "price": 1}, "to": {"index": 0, "price": 1})"),
                    "drawings[0].from lies more than"},
        RefusedJson{"ColourOutOfRange", R"({"version": 1, "drawings": [{"type": "price_line", "price": 1, "color": [2, 0, 0, 1]}]})",
                    "drawings[0].color must hold numbers from 0 to 1"},
        RefusedJson{"NoteWithoutText", oneDrawing(R"("type": "note", "at": {"index": 1, "price": 1})"),
                    "drawings[0].text must be a string"},
        RefusedJson{"ZeroWidth", oneDrawing(R"("type": "price_line", "price": 1, "width": 0)"),
                    "drawings[0].width must lie above 0"},
        RefusedJson{"SecondIsBad",
                    R"({"version": 1, "drawings": [{"type": "price_line", "price": 1, "color": [0, 0, 0, 1]}, 7]})",
                    "drawings[1] must be an object"}),
    [](const testing::TestParamInfo<RefusedJson>& info) { return std::string(info.param.name); });

}  // namespace
