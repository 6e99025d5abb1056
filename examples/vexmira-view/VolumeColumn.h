#pragma once

#include <optional>
#include <string>
#include <vector>

// The "Volume" column of a candle CSV file, one entry per row, or nothing when
// the file has no such column. Throws the CSV library's exceptions (all
// std::exception) when a volume cell cannot be read as a number.
std::optional<std::vector<float>> readVolumeColumn(const std::string& path);
