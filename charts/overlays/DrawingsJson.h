#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "overlays/Drawing.h"

class SharedXData;

// The drawings of one canvas as text that outlives the program, and back.
// Points are kept by the date of the data point they lie on (or its index
// when the axis has no dates) plus the spacings past it, so a drawing lands
// on the same candles however many points exist when it is read. Format:
//
//   { "format": "vexmira-drawings", "version": 1, "drawings": [ ... ] }
//
// each drawing an object with "type" ("price_line", "trend_line" or "note"),
// "band" (index from the top, default 0), "color" ([r, g, b, a] in [0, 1]),
// and by type: "price", "width", "dashed", "label" (price line); "from",
// "to", "width", "dashed" (trend line); "at", "text", "font_size" (note). A
// point is { "price": p } with one of "index": i, "date": "..." (string
// dates) or "time_ns": n (time-point dates, nanoseconds since the epoch),
// and an optional "offset" in data spacings after it. Fields not named here
// are ignored.
std::string utils_drawingsToJson(const std::vector<Drawing>& drawings, const SharedXData& xData);

// The drawings in json, for a canvas of bandCount bands and this x data.
// Throws std::invalid_argument naming the first thing wrong: not JSON, an
// unknown version or type, a missing or mistyped field, a band, date or
// number out of range.
std::vector<Drawing> utils_drawingsFromJson(std::string_view json, const SharedXData& xData, int bandCount);

// Caps on what a text may hold, so a file cannot make the chart draw without end.
constexpr std::size_t kMaxStoredDrawings = 10000;
constexpr std::size_t kMaxDrawingTextBytes = 1000;
// Indices and offsets beyond this many spacings lie nowhere a view can reach.
constexpr double kMaxDrawingIndex = 1e9;
