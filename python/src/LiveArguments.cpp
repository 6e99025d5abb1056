/*
 * Copies the Python arguments of a live call into one LivePoints that no longer depends on Python
 * memory. Each entry goes through the array and date converters, whose views are copied out before
 * their owners go away. Entries keep their order, and a bad one throws with its zero-based
 * position, discarding what was built so far.
 */
#include "LiveArguments.h"

#include <string>
#include <utility>
#include <vector>

#include "ArrayArguments.h"

namespace vexmira_python {

namespace {

// The array may be a temporary conversion that dies on return, hence the copy of its range.
std::vector<float> floatsFrom(py::handle value, const std::string& what) {
    const FloatArray array = floatArrayFrom(value, what);
    return {array.data, array.data + array.size};
}

LivePlotValues plotValuesFrom(py::handle entry, std::size_t position) {
    const std::string name = "plot entry " + std::to_string(position);
    LivePlotValues values;
    // The type alone marks a candle: the list [1, 2, 3, 4] is four y values, but the tuple (1, 2,
    // 3, 4) is a candle whose open, the scalar 1, is refused as not one-dimensional.
    if (!py::isinstance<py::tuple>(entry)) {
        values.y = floatsFrom(entry, name);
        return values;
    }
    const auto fields = py::reinterpret_borrow<py::tuple>(entry);
    if (fields.size() != 4) {
        throw py::value_error(name + " is a tuple, which names a candle: give (open, high, low, close), got " +
                              std::to_string(fields.size()) + " values");
    }
    values.open = floatsFrom(fields[0], "open of " + name);
    values.high = floatsFrom(fields[1], "high of " + name);
    values.low = floatsFrom(fields[2], "low of " + name);
    values.close = floatsFrom(fields[3], "close of " + name);
    return values;
}

LiveMarkers markersFrom(py::handle entry, std::size_t position) {
    const std::string name = "marker entry " + std::to_string(position);
    // A str is excluded first because "ab" is also a sequence of length 2. The length is asked for
    // only once the entry is known to be a sequence.
    if (py::isinstance<py::str>(entry) || !py::isinstance<py::sequence>(entry) || py::len(entry) != 2) {
        throw py::type_error(name + " must be an (x, y) pair of sequences, got " + std::string(py::repr(entry)));
    }
    const auto pair = py::reinterpret_borrow<py::sequence>(entry);
    const IndexArray x = indexArrayFrom(pair[0], "x of " + name);
    return {{x.data, x.data + x.size}, floatsFrom(pair[1], "y of " + name)};
}

LiveDates liveDatesFrom(py::handle value) {
    DatesArgument dates = datesFrom(value, "dates");
    if (dates.strings) {
        // The explicit move takes the vector out of the local argument; returning the dereferenced
        // pointer alone would copy it.
        return std::move(*dates.strings);
    }
    if (dates.timePoints) {
        return std::move(*dates.timePoints);
    }
    return {};
}

}  // namespace

LivePoints livePointsFrom(const py::sequence& plots, py::handle dates, py::handle markers) {
    LivePoints points;
    for (std::size_t i = 0; i < plots.size(); ++i) {
        points.plots.push_back(plotValuesFrom(plots[i], i));
    }
    points.dates = liveDatesFrom(dates);
    if (!markers.is_none()) {
        std::size_t position = 0;
        for (py::handle entry : py::iter(markers)) {
            points.markers.push_back(markersFrom(entry, position++));
        }
    }
    return points;
}

}  // namespace vexmira_python
