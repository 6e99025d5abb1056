/*
 * Checks the path from a header line to the columns of a candle: splitHeader cuts and trims the
 * names, findCandleColumns returns either the columns or the name of a missing price column, and
 * describeColumns puts found columns into words. Open, high, low and close are required, while
 * date and volume may be absent.
 */
#include "CandleColumns.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ColumnsCase {
    const char* name;
    const char* header;
    const char* described;  // the summary's words, or the missing price column
};

void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.header; }

class CandleColumnsOfAHeader : public testing::TestWithParam<ColumnsCase> {};

TEST_P(CandleColumnsOfAHeader, AreFoundWhateverTheirCase) {
    const auto found = findCandleColumns(splitHeader(GetParam().header));
    // get_if gives null when the variant holds the missing name. One expected string serves both
    // outcomes, since a description starts with "columns" and a missing name stands alone.
    if (const auto* columns = std::get_if<CandleColumns>(&found)) {
        EXPECT_EQ(describeColumns(*columns), GetParam().described);
    } else {
        EXPECT_EQ(std::get<std::string>(found), GetParam().described);
    }
}

// A header name that differs from its role by more than case is shown with it, as in "Vol as
// volume". Where two names fit one role, rank decides and not place: Close beats Last and Date
// beats Time, though both stand later in the line.
INSTANTIATE_TEST_SUITE_P(
    Headers, CandleColumnsOfAHeader,
    testing::Values(
        ColumnsCase{"AsNamed", "Date,Open,High,Low,Close,Volume", "columns open, high, low, close, date, volume"},
        ColumnsCase{"LowerCase", "date,open,high,low,close,volume", "columns open, high, low, close, date, volume"},
        ColumnsCase{"BlanksAndCrLf", " Open ,\tHIGH,low , Close,Vol\r", "columns open, high, low, close, Vol as volume"},
        ColumnsCase{"LastForTheClose", "Datetime,Open,High,Low,Last,Volume",
                    "columns open, high, low, Last as close, Datetime as date, volume"},
        ColumnsCase{"PriceForTheClose", "timestamp,open,high,low,price", "columns open, high, low, price as close, "
                                                                         "timestamp as date"},
        ColumnsCase{"CloseWinsOverLastWhereverItStands", "Last,Open,High,Low,Close",
                    "columns open, high, low, close"},
        ColumnsCase{"FirstOfTwoDateNames", "Time,Date,Open,High,Low,Close", "columns open, high, low, close, date"},
        ColumnsCase{"NoClose", "Date,Open,High,Low,Adj Close", "Close"},
        ColumnsCase{"NoOpen", "High,Low,Close", "Open"},
        ColumnsCase{"Empty", "", "Open"}),
    [](const testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.name); });

// Three commas make four names, the last one empty. Dropping the empty second name would move "b"
// from index 2 to 1, out of line with its column.
TEST(CandleHeaderSplit, KeepsEmptyNamesInTheirPlaces) {
    EXPECT_EQ(splitHeader("a,, b ,"), (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace
