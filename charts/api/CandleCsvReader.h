#pragma once

#include <string>

#include "api/PlotterSettings.h"

// Reads a candle CSV file: a header naming "Open", "High", "Low", "Close" and
// optionally "Date" in any order (further columns ignored), then one row per
// candle. Throws the CSV library's exceptions (all std::exception) when the
// file cannot be opened, a column is missing or a row is malformed.
CandleDataCSV utils_readCandleDataCSV(const std::string& path);
