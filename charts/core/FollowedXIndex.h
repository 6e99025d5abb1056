#pragma once

#include <optional>

class SharedXData;

// Where a position on one x axis lies on another, for charts that follow each
// other. Positions are data point indices, fractional between two points and
// beyond either end. Two axes of time points meet at the same instant (the
// time between two points, or beyond the ends, taken on as their spacing
// goes, so the dates must ascend); two axes of string dates at the same label,
// the same part of the way to the next point; any other pair at the same
// index. Empty when the other axis has no such place: a label it lacks, or
// fewer than two time points on either side.
std::optional<double> utils_followedIndex(double index, const SharedXData& from, const SharedXData& to);
