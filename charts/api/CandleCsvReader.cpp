/*
 * Fills one CandleDataCSV by trying two column sets in turn. The first pass demands a Date column;
 * if it throws for whatever reason, the file is opened again and read for the four prices alone.
 * Parser errors from the second pass are the ones turned into messages for the caller. Each pass
 * appends to its price vectors together, row by row, so these stay the same length and one index
 * means one candle.
 */
#include "api/CandleCsvReader.h"

#include <libfccp/csv.h>

#include <stdexcept>

namespace {

// Blank lines carry no candle; a file saved with an empty last line is common.
template <unsigned columnCount>
using CandleReader = io::CSVReader<columnCount, io::trim_chars<' ', '\t'>, io::no_quote_escape<','>,
                                   io::throw_on_overflow, io::empty_line_comment>;

// The names given to read_header fix the order of the variables in read_row, whatever the order of
// columns in the file. Both lists must change together: swapping two names in only one of them
// would silently store lows as highs.
CandleDataCSV readWithDates(const std::string& path) {
    CandleReader<5> reader(path);
    reader.read_header(io::ignore_extra_column, "Open", "Close", "Low", "High", "Date");
    CandleDataCSV data;
    float open, close, low, high;
    std::string date;
    // read_row returns false at the end of the file and throws on a malformed row, which discards
    // the rows collected so far along with the local record.
    while (reader.read_row(open, close, low, high, date)) {
        data.open.push_back(open);
        data.close.push_back(close);
        data.low.push_back(low);
        data.high.push_back(high);
        data.dates.push_back(date);
    }
    return data;
}

// Here a Date column counts as an extra one and is ignored. A bad price that stopped the first
// pass stops this one at the same row, so the fault is still reported.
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

std::runtime_error lineError(const std::string& path, int line, const std::string& what) {
    return std::runtime_error("\"" + path + "\" line " + std::to_string(line) + ": " + what);
}

// The parsing library's error, said in the caller's terms: which file, which
// line, and what to change there.
std::runtime_error describe(const std::string& path) {
    // The parser's header exceptions carry no line number, unlike its row exceptions with
    // file_line.
    constexpr int kHeaderLine = 1;
    // Rethrows the exception being handled to sort it by type, so this may only be called from
    // inside a catch block; with no active exception the bare throw ends the process.
    try {
        throw;
    } catch (const io::error::can_not_open_file&) {
        return std::runtime_error("Cannot open the candle file \"" + path + "\".");
    } catch (const io::error::header_missing&) {
        return lineError(path, kHeaderLine,
                         "the file is empty; it needs a header naming the columns Open, High, Low, Close and "
                         "optionally Date.");
    } catch (const io::error::missing_column_in_header& e) {
        return lineError(path, kHeaderLine,
                         "the header has no column \"" + std::string(e.column_name) +
                             "\". Column names are case-sensitive: Open, High, Low, Close and optionally Date.");
    } catch (const io::error::duplicated_column_in_header& e) {
        return lineError(path, kHeaderLine,
                         "the header names the column \"" + std::string(e.column_name) + "\" more than once.");
    } catch (const io::error::too_few_columns& e) {
        return lineError(path, e.file_line, "the row has fewer fields than the header.");
    } catch (const io::error::too_many_columns& e) {
        return lineError(path, e.file_line, "the row has more fields than the header.");
    } catch (const io::error::line_length_limit_exceeded& e) {
        return lineError(path, e.file_line, "the line is longer than 16777215 characters.");
    } catch (const io::error::no_digit& e) {
        return lineError(path, e.file_line,
                         "the " + std::string(e.column_name) + " field \"" + e.column_content + "\" is not a number.");
    } catch (const io::error::invalid_single_character& e) {
        return lineError(path, e.file_line,
                         "the " + std::string(e.column_name) + " field \"" + e.column_content + "\" is not a number.");
    } catch (const io::error::integer_overflow& e) {
        return lineError(path, e.file_line,
                         "the " + std::string(e.column_name) + " field \"" + e.column_content + "\" is too large.");
    } catch (const io::error::base& e) {
        // Must stay the last handler: the types above derive from this base, which would otherwise
        // catch them first and lose the line and column details.
        return std::runtime_error("Cannot read the candle file \"" + path + "\": " + e.what());
    }
}

}  // namespace

CandleDataCSV utils_readCandleDataCSV(const std::string& path) {
    try {
        return readWithDates(path);
    } catch (const std::exception&) {
        // Most often the file has no "Date" column. Whatever went wrong, the
        // second pass starts from an empty record and reports the error itself.
    }
    try {
        // Errors that do not come from the parser, such as running out of memory, pass through
        // unchanged.
        return readWithoutDates(path);
    } catch (const io::error::base&) {
        throw describe(path);
    }
}
