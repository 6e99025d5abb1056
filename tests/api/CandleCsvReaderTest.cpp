/*
 * Tests utils_readCandleDataCSV on real files. The fixture makes a directory for the running test,
 * write() puts the text of a case into candles.csv there, the reader parses that path, and
 * TearDown deletes the directory. Two parameter tables carry most of the checks: file layouts that
 * must yield the same two candles, and broken files that must throw std::runtime_error with an
 * exact message. Plain tests cover a header without rows, blank lines and a file that does not
 * exist.
 */
#include "api/CandleCsvReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testing::ElementsAre;

class CandleCsvReaderTest : public testing::Test {
protected:
    // Needs the directory made by SetUp. Binary mode stores "\n" and "\r\n" unchanged on all
    // platforms, which the WindowsLineEnds case depends on.
    std::filesystem::path write(const std::string& content) {
        const std::filesystem::path path = directory / "candles.csv";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    void SetUp() override {
        // The test name keeps the directories of different tests apart. For a parameterised test
        // it contains a slash, as in ReadsBothCandles/WithDates, so the path is nested and
        // create_directory would not be enough.
        directory = std::filesystem::temp_directory_path() /
                    ("vexmira_csv_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
};

// An empty dates list is the expected result for a file without a Date column.
struct ReadCase {
    const char* name;
    const char* content;
    std::vector<std::string> dates;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CandleCsvReadCases : public CandleCsvReaderTest, public testing::WithParamInterface<ReadCase> {};

// Every case holds the same two candles in a different file layout.
TEST_P(CandleCsvReadCases, ReadsBothCandles) {
    const CandleDataCSV data = utils_readCandleDataCSV(write(GetParam().content));
    // Exact comparison works because prices such as 11.5 and 12.25 are exactly representable as
    // floats.
    EXPECT_THAT(data.open, ElementsAre(10.0f, 11.5f));
    EXPECT_THAT(data.high, ElementsAre(12.0f, 13.0f));
    EXPECT_THAT(data.low, ElementsAre(9.0f, 11.0f));
    EXPECT_THAT(data.close, ElementsAre(11.0f, 12.25f));
    EXPECT_EQ(data.dates, GetParam().dates);
}

const std::vector<std::string> kDates{"2024-01-02", "2024-01-03"};

INSTANTIATE_TEST_SUITE_P(
    Layouts, CandleCsvReadCases,
    testing::Values(
        ReadCase{"WithDates", "Date,Open,High,Low,Close\n2024-01-02,10,12,9,11\n2024-01-03,11.5,13,11,12.25\n", kDates},
        ReadCase{"WithoutDates", "Open,High,Low,Close\n10,12,9,11\n11.5,13,11,12.25\n", {}},
        ReadCase{"TrimsSpacesAndTabs",
                 "Date , Open,High,Low,Close\n  2024-01-02\t, 10 ,12,9,11\n\t2024-01-03 ,11.5,13,11,12.25\n", kDates},
        ReadCase{"ExtraColumnsAnyOrder",
                 "Close,Volume,Low,Adj Close,High,Date,Open\n11,500,9,10.9,12,2024-01-02,10\n"
                 "12.25,700,11,12.2,13,2024-01-03,11.5\n",
                 kDates},
        ReadCase{"WindowsLineEnds", "Date,Open,High,Low,Close\r\n2024-01-02,10,12,9,11\r\n2024-01-03,11.5,13,11,12.25\r\n",
                 kDates},
        ReadCase{"NoFinalNewline", "Open,High,Low,Close\n10,12,9,11\n11.5,13,11,12.25", {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A header without rows is valid input and gives empty columns instead of an exception.
TEST_F(CandleCsvReaderTest, HeaderOnlyGivesEmptyColumns) {
    const CandleDataCSV data = utils_readCandleDataCSV(write("Date,Open,High,Low,Close\n"));
    EXPECT_TRUE(data.open.empty());
    EXPECT_TRUE(data.close.empty());
    EXPECT_TRUE(data.dates.empty());
}

// One blank line sits between the rows and one at the end; neither may add a candle or fail as a
// row with too few fields.
TEST_F(CandleCsvReaderTest, BlankLinesAreSkipped) {
    const CandleDataCSV data =
        utils_readCandleDataCSV(write("Date,Open,High,Low,Close\n2024-01-02,10,12,9,11\n\n2024-01-03,11.5,13,11,12.25\n\n"));
    EXPECT_THAT(data.close, ElementsAre(11.0f, 12.25f));
    EXPECT_EQ(data.dates, kDates);
}

struct FailCase {
    const char* name;
    const char* content;
    const char* message;  // after the quoted file name
};

class CandleCsvFailCases : public CandleCsvReaderTest, public testing::WithParamInterface<FailCase> {};

TEST_P(CandleCsvFailCases, ThrowsARuntimeErrorNamingFileLineAndFault) {
    const std::filesystem::path path = write(GetParam().content);
    try {
        utils_readCandleDataCSV(path);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The text must match as a whole: the path in double quotes, a space, then the message
        // from the table.
        EXPECT_EQ(e.what(), "\"" + path.string() + "\" " + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CandleCsvFailCases,
    testing::Values(
        FailCase{"LowerCaseNames", "open,high,low,close\n1,2,0.5,1.5\n",
                 "line 1: the header has no column \"Open\". Column names are case-sensitive: Open, High, Low, Close "
                 "and optionally Date."},
        FailCase{"NotANumber", "Date,Open,High,Low,Close\n2024-01-02,10,12,9,11\n2024-01-03,11,abc,10,12\n",
                 "line 3: the High field \"abc\" is not a number."},
        // A bad number fails the dated pass, then the undated pass: the
        // error is reported, never a half-read record.
        FailCase{"NotANumberWithoutDates", "Open,High,Low,Close\n10,12,9,11\n11,12,x,12\n",
                 "line 3: the Low field \"x\" is not a number."},
        FailCase{"NullRow", "Date,Open,High,Low,Close\n2024-01-02,10,12,9,11\n2024-01-03,null,null,null,null\n",
                 "line 3: the Open field \"null\" is not a number."},
        FailCase{"TooFewFields", "Open,High,Low,Close\n10,12,9\n", "line 2: the row has fewer fields than the header."},
        FailCase{"TooManyFields", "Open,High,Low,Close\n10,12,9,11\n10,12,9,11,7\n",
                 "line 3: the row has more fields than the header."},
        FailCase{"DuplicatedColumn", "Open,High,Low,Close,Close\n1,2,0.5,1.5,1.5\n",
                 "line 1: the header names the column \"Close\" more than once."},
        FailCase{"Empty", "",
                 "line 1: the file is empty; it needs a header naming the columns Open, High, Low, Close and "
                 "optionally Date."}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(CandleCsvReaderTest, MissingFileCannotBeOpened) {
    // SetUp makes the directory but nothing writes nope.csv, so opening it fails. That message has
    // its own wording, without a line number.
    const std::string missing = (directory / "nope.csv").string();
    try {
        utils_readCandleDataCSV(missing);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "Cannot open the candle file \"" + missing + "\".");
    }
}

}  // namespace
