#pragma once

#include <string>
#include <variant>
#include <vexmira/PlotterSettings.h>

#include "CandleColumns.h"

// The candle columns of a CSV file fit to chart, or why it cannot be charted,
// as one line naming the file and, for a bad row, its line: the file cannot
// be read, its header lacks an open, high, low or close column (see
// findCandleColumns), a row's price is missing or not a number, or there is no
// data row.
std::variant<CandleColumns, std::string> checkCandleFile(const std::string& path);

// The candles of a file checkCandleFile passed, in file order, with the date
// column's texts when it has one. Throws the CSV library's exceptions (all
// std::exception) when the file changed in between.
CandleDataCSV readCandles(const std::string& path, const CandleColumns& columns);
