#include "api/CandleCsvReader.h"

#include <libfccp/csv.h>

namespace {

template <unsigned columnCount>
using CandleReader = io::CSVReader<columnCount, io::trim_chars<' ', '\t'>, io::no_quote_escape<','>,
                                   io::throw_on_overflow, io::no_comment>;

CandleDataCSV readWithDates(const std::string& path) {
    CandleReader<5> reader(path);
    reader.read_header(io::ignore_extra_column, "Open", "Close", "Low", "High", "Date");
    CandleDataCSV data;
    float open, close, low, high;
    std::string date;
    while (reader.read_row(open, close, low, high, date)) {
        data.open.push_back(open);
        data.close.push_back(close);
        data.low.push_back(low);
        data.high.push_back(high);
        data.dates.push_back(date);
    }
    return data;
}

CandleDataCSV readWithoutDates(const std::string& path) {
    CandleReader<4> reader(path);
    reader.read_header(io::ignore_extra_column, "Open", "Close", "Low", "High");
    CandleDataCSV data;
    float open, close, low, high;
    while (reader.read_row(open, close, low, high)) {
        data.open.push_back(open);
        data.close.push_back(close);
        data.low.push_back(low);
        data.high.push_back(high);
    }
    return data;
}

}  // namespace

CandleDataCSV utils_readCandleDataCSV(const std::string& path) {
    try {
        return readWithDates(path);
    } catch (const std::exception&) {
        // Most often the file has no "Date" column. Whatever went wrong, the
        // second pass starts from an empty record and reports the error itself.
        return readWithoutDates(path);
    }
}
