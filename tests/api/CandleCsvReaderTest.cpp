#include "api/CandleCsvReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CandleCsvReaderTest : public testing::Test {
protected:
    std::filesystem::path write(const std::string& content) {
        const std::filesystem::path path = directory / "candles.csv";
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("vexmira_csv_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
};

struct ReadCase {
    const char* name;
    const char* content;
    std::vector<std::string> dates;
};

class CandleCsvReadCases : public CandleCsvReaderTest, public testing::WithParamInterface<ReadCase> {};

// Every case holds the same two candles in a different file layout.
TEST_P(CandleCsvReadCases, ReadsBothCandles) {
    const CandleDataCSV data = utils_readCandleDataCSV(write(GetParam().content));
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

TEST_F(CandleCsvReaderTest, HeaderOnlyGivesEmptyColumns) {
    const CandleDataCSV data = utils_readCandleDataCSV(write("Date,Open,High,Low,Close\n"));
    EXPECT_TRUE(data.open.empty());
    EXPECT_TRUE(data.close.empty());
    EXPECT_TRUE(data.dates.empty());
}

struct FailCase {
    const char* name;
    const char* content;
    std::vector<const char*> messageParts;
};

class CandleCsvFailCases : public CandleCsvReaderTest, public testing::WithParamInterface<FailCase> {};

TEST_P(CandleCsvFailCases, ThrowsTheLibrarysError) {
    try {
        utils_readCandleDataCSV(write(GetParam().content));
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        for (const char* part : GetParam().messageParts) {
            EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CandleCsvFailCases,
    testing::Values(FailCase{"LowerCaseNames", "open,high,low,close\n1,2,0.5,1.5\n", {"Missing column", "Open"}},
                    FailCase{"NotANumber", "Date,Open,High,Low,Close\n2024-01-02,10,12,9,11\n2024-01-03,11,abc,10,12\n",
                             {"abc", "High", "line \"3\""}},
                    // A bad number fails the dated pass, then the undated pass: the
                    // error is reported, never a half-read record.
                    FailCase{"NotANumberWithoutDates", "Open,High,Low,Close\n10,12,9,11\n11,12,x,12\n", {"\"x\"", "Low"}},
                    FailCase{"TooFewFields", "Open,High,Low,Close\n10,12,9\n", {"Too few columns", "line 2"}},
                    FailCase{"DuplicatedColumn", "Open,High,Low,Close,Close\n1,2,0.5,1.5,1.5\n", {"Duplicated column"}}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(CandleCsvReaderTest, MissingFileCannotBeOpened) {
    const std::string missing = (directory / "nope.csv").string();
    try {
        utils_readCandleDataCSV(missing);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("Can not open file"));
        EXPECT_THAT(e.what(), HasSubstr("nope.csv"));
    }
}

}  // namespace
