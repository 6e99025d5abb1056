#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The columns of a candle file the chart is made of, named as the file's
// header names them.
struct CandleColumns {
    std::string open;
    std::string high;
    std::string low;
    std::string close;
    std::optional<std::string> date;
    std::optional<std::string> volume;
};

// Finds the columns in a header's names whatever their case and surrounding
// blanks: Open, High, Low and Close (or, without a Close, Last or Price), and
// optionally Date (or Datetime, Time, Timestamp) and Volume (or Vol). Where
// several names match, the alias listed first wins. Gives the name of the
// first price column missing (as "Close") when one is.
std::variant<CandleColumns, std::string> findCandleColumns(const std::vector<std::string>& header);

// The names of a header line split at commas, each without surrounding
// blanks, spaces and tabs.
std::vector<std::string> splitHeader(const std::string& line);

// What the summary line says of the columns, e.g. "columns open, high, low,
// Last as close, date, volume".
std::string describeColumns(const CandleColumns& columns);
