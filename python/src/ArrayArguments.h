#pragma once

// Python sequences for the library's data arguments. The library keeps
// non-owning views of what it is given, so each result carries the Python
// object (or the C++ vector) that owns the memory; the caller keeps that alive
// as long as the plot exists.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <vexmira/PlotterSettings.h>

namespace vexmira_python {

namespace py = pybind11;

// A one-dimensional float32 view: the caller's own array when it already is
// C-contiguous float32 (no copy), otherwise one converted copy. Throws
// py::type_error for values that are not real numbers, py::value_error for
// other shapes.
struct FloatArray {
    py::array owner;
    const float* data = nullptr;
    std::size_t size = 0;
};
FloatArray floatArrayFrom(py::handle value, const std::string& what);

// Data point indices as int32, viewed or converted like FloatArray; integer
// values outside the range of int32 are refused.
struct IndexArray {
    py::array owner;
    const int* data = nullptr;
    std::size_t size = 0;
};
IndexArray indexArrayFrom(py::handle value, const std::string& what);

// x-axis dates: a numpy datetime64 array (any unit) becomes time points, a
// sequence of str becomes string dates. Held by pointer, so the vectors keep
// their addresses when the argument is moved into longer-lived storage.
struct DatesArgument {
    std::unique_ptr<std::vector<std::string>> strings;
    std::unique_ptr<std::vector<TimePoint>> timePoints;

    bool empty() const { return !strings && !timePoints; }
    std::size_t size() const;
    std::optional<XDates> xDates() const;
};
// None gives an empty argument.
DatesArgument datesFrom(py::handle value, const std::string& what);
// Whether a scatter x argument names dates rather than data point indices.
bool holdsDates(py::handle value);

}  // namespace vexmira_python
