#pragma once

#include <optional>
#include <string>
#include <vector>

// The volume column of a candle CSV file, named as its header names it, one
// entry per row. Throws the CSV library's exceptions (all std::exception)
// when a volume cell cannot be read as a number.
std::vector<float> readVolumeColumn(const std::string& path, const std::string& name);
