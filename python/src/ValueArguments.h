#pragma once

// Python values for the scalar arguments of the library: colours, fonts,
// named modes and x limits. Each conversion checks its value completely, so
// nothing that reaches the library can make it end the process.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <vexmira/PlotterSettings.h>

namespace vexmira_python {

namespace py = pybind11;

// "#rrggbb" or "#rrggbbaa", or 1 to 4 numbers in [0, 1] (red, green, blue,
// alpha). Throws py::value_error naming `what`, py::type_error for other types.
std::vector<float> colorFrom(py::handle value, const std::string& what);
py::tuple colorToPython(const std::vector<float>& color);

// A name ("light", "dark") or the enum's number.
ColorMode colorModeFrom(py::handle value, const std::string& what);
// A name ("arial", "consola") or the enum's number.
Font fontFrom(py::handle value, const std::string& what);
std::string colorModeName(ColorMode mode);
// A name ("linear", "log", "percent") or the enum's number.
YScale yScaleFrom(py::handle value, const std::string& what);
std::string yScaleName(YScale scale);
// A name ("top_right", "top_left", "bottom_left", "bottom_right") or the enum's number.
LegendCorner legendCornerFrom(py::handle value, const std::string& what);
std::string legendCornerName(LegendCorner corner);
std::string fontName(Font font);

// An int field that callers may also give by name, e.g. a marker shape.
struct NamedInts {
    std::vector<std::pair<std::string, int>> names;

    int from(py::handle value, const std::string& what) const;
    py::object toPython(int value) const;
};

const NamedInts& scatterShapes();
const NamedInts& candlestickModes();
const NamedInts& hoverValueModes();

// None, a data point index, a string date, or a numpy datetime64 (any unit).
std::optional<XLimit> xLimitFrom(py::handle value, const std::string& what);

}  // namespace vexmira_python
