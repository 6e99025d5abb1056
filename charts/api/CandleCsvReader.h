#pragma once

#include <string>

#include "settings/PlotterSettings.h"

// Reads a candle CSV file: a header naming "Open", "High", "Low", "Close" and
// optionally "Date" in any order (further columns ignored), then one row per
// candle; blank lines are skipped. Throws std::runtime_error naming the file,
// the line and what is wrong there when the file cannot be opened, a column
// is missing or a row is malformed.
CandleDataCSV utils_readCandleDataCSV(const std::string& path);
