/*
 * Checks a candle file before it is charted, then loads it. checkCandleFile reads the header line
 * itself to learn the column names, then has findRowProblem reopen the file by path and go through
 * every row. The resulting CandleColumns is what readCandles needs to pick the same columns in a
 * further pass. Problems found by the check come back as text, while readCandles lets exceptions
 * through.
 */
#include "CandleFileCheck.h"

#include <libfccp/csv.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

// Same order as the columns passed to read_header in findRowProblem, since one index serves both.
constexpr std::array<const char*, 4> kPriceRoles{"Open", "High", "Low", "Close"};

template <unsigned columnCount>
using CandleReader = io::CSVReader<columnCount, io::trim_chars<' ', '\t'>, io::no_quote_escape<','>,
                                   io::throw_on_overflow, io::no_comment>;

// The whole text must be consumed, so "12x" fails, and isfinite refuses "nan" and "inf", which
// strtod accepts. An empty text would pass, so the caller tests for that first.
bool isNumber(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

std::optional<std::string> findRowProblem(const std::string& path, const CandleColumns& columns) {
    try {
        CandleReader<4> reader(path);
        reader.read_header(io::ignore_extra_column, columns.open, columns.high, columns.low, columns.close);
        // Prices are read as text so that a missing price and a malformed one can be told apart
        // and quoted.
        std::array<std::string, 4> prices;
        bool anyRow = false;
        while (reader.read_row(prices[0], prices[1], prices[2], prices[3])) {
            anyRow = true;
            for (std::size_t i = 0; i < prices.size(); ++i) {
                const std::string where = path + " line " + std::to_string(reader.get_file_line()) + ": ";
                if (prices[i].empty()) {
                    return where + "missing " + kPriceRoles[i] + " price";
                }
                if (!isNumber(prices[i])) {
                    return where + kPriceRoles[i] + " price \"" + prices[i] + "\" is not a number";
                }
            }
        }
        if (!anyRow) {
            return path + " has no data rows";
        }
    } catch (const io::error::too_few_columns& e) {
        return path + " line " + std::to_string(e.file_line) + ": too few columns";
    } catch (const io::error::too_many_columns& e) {
        return path + " line " + std::to_string(e.file_line) + ": too many columns";
    } catch (const std::exception& e) {
        return path + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace

std::variant<CandleColumns, std::string> checkCandleFile(const std::string& path) {
    std::ifstream file(path);
    if (!file.good()) {
        return path + " cannot be read";
    }
    std::string headerLine;
    if (!std::getline(file, headerLine)) {
        return path + " is empty (it needs a header with Open, High, Low and Close)";
    }
    std::variant<CandleColumns, std::string> found = findCandleColumns(splitHeader(headerLine));
    if (const std::string* missing = std::get_if<std::string>(&found)) {
        return path + " has no \"" + *missing + "\" column (it needs Open, High, Low and Close)";
    }
    // The missing-column case has returned, so found holds CandleColumns here.
    if (std::optional<std::string> problem = findRowProblem(path, std::get<CandleColumns>(found))) {
        return *problem;
    }
    return found;
}

CandleDataCSV readCandles(const std::string& path, const CandleColumns& columns) {
    CandleDataCSV candles;
    float open = 0.0f, high = 0.0f, low = 0.0f, close = 0.0f;
    // Captures by reference, so each call stores the values read_row has just written.
    const auto keep = [&] {
        candles.open.push_back(open);
        candles.high.push_back(high);
        candles.low.push_back(low);
        candles.close.push_back(close);
    };
    // The column count is a template argument, so files with and without dates need separate
    // readers. Without a date column, dates stays empty.
    if (columns.date) {
        CandleReader<5> reader(path);
        reader.read_header(io::ignore_extra_column, columns.open, columns.high, columns.low, columns.close,
                           *columns.date);
        std::string date;
        while (reader.read_row(open, high, low, close, date)) {
            keep();
            candles.dates.push_back(date);
        }
    } else {
        CandleReader<4> reader(path);
        reader.read_header(io::ignore_extra_column, columns.open, columns.high, columns.low, columns.close);
        while (reader.read_row(open, high, low, close)) {
            keep();
        }
    }
    return candles;
}
