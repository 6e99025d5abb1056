#pragma once

#include <optional>
#include <string>

// Why a candle CSV file cannot be charted, as one line naming the file and,
// for a bad row, its line: the file cannot be read, its header lacks an
// "Open", "High", "Low" or "Close" column, a row's price is missing or not a
// number, or there is no data row. Nothing when the file is fit to chart.
std::optional<std::string> findCandleFileProblem(const std::string& path);
