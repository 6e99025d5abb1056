#pragma once

// Python arguments of the live calls, copied into the library's LivePoints
// with the GIL held, so the call itself can run without it.

#include <pybind11/pybind11.h>

#include <vexmira/PlotterSettings.h>

namespace vexmira_python {

namespace py = pybind11;

// plots: one entry per line, bar, candlestick and area plot; a tuple of four
// sequences is a candlestick entry (open, high, low, close), anything else the
// y values of a line, bar or area. markers: None, or one (x, y) pair of sequences
// per scatter plot. dates: as datesFrom takes them. Wrong types or shapes
// throw py::type_error or py::value_error naming the entry.
LivePoints livePointsFrom(const py::sequence& plots, py::handle dates, py::handle markers);

}  // namespace vexmira_python
