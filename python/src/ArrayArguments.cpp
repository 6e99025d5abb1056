/*
 * Turns Python values into the flat C++ data that plots read. Numbers and indices share one path:
 * numpy makes a one-dimensional array, its dtype kind is checked, and it is converted only when
 * its memory cannot be read directly. The result pairs a raw pointer with the array that owns it,
 * so the pointer is good only while that owner is held. Dates are copied into vectors instead, and
 * at most one of the two vectors is set.
 */
#include "ArrayArguments.h"

#include <climits>
#include <cstdint>

namespace vexmira_python {

namespace {

py::module_ numpy() { return py::module_::import("numpy"); }

py::array asArray(py::handle value, const std::string& what) {
    py::array array;
    try {
        // asarray hands back an existing array as it is, which lets the callers avoid a copy. A
        // lone number becomes a zero-dimensional array and is refused by the ndim test.
        array = numpy().attr("asarray")(value);
    } catch (const py::error_already_set& error) {
        throw py::type_error(what + " must be a sequence of numbers: " + std::string(error.what()));
    }
    if (array.ndim() != 1) {
        throw py::value_error(what + " must be one-dimensional, got " + std::to_string(array.ndim()) + " dimensions");
    }
    return array;
}

char kindOf(const py::array& array) { return array.dtype().kind(); }

bool isCContiguous(const py::array& array) { return (array.flags() & py::array::c_style) != 0; }

std::string dtypeName(const py::array& array) { return py::str(array.dtype()).cast<std::string>(); }

}  // namespace

FloatArray floatArrayFrom(py::handle value, const std::string& what) {
    py::array array = asArray(value, what);
    const char kind = kindOf(array);
    // Bools (kind 'b') stop here, before astype could turn True into 1.0.
    if (kind != 'f' && kind != 'i' && kind != 'u') {
        throw py::type_error(what + " must hold real numbers, got dtype " + dtypeName(array));
    }
    // A slice such as a[::2] may be float32 yet strided, so it is copied too: the pointer returned
    // below is read as consecutive floats.
    if (!array.dtype().equal(py::dtype::of<float>()) || !isCContiguous(array)) {
        array = array.attr("astype")(py::dtype::of<float>(), py::arg("order") = "C");
    }
    return {array, static_cast<const float*>(array.data()), static_cast<std::size_t>(array.size())};
}

IndexArray indexArrayFrom(py::handle value, const std::string& what) {
    py::array array = asArray(value, what);
    const char kind = kindOf(array);
    if (kind != 'i' && kind != 'u') {
        throw py::type_error(what + " must hold integer data point indices, got dtype " + dtypeName(array));
    }
    if (!array.dtype().equal(py::dtype::of<std::int32_t>()) || !isCContiguous(array)) {
        // astype wraps silently, so the range is tested first: an int64 of 2147483648 would
        // otherwise become -2147483648. The size test is needed because numpy's min and max raise
        // on an empty array.
        if (array.size() > 0) {
            const auto low = py::int_(array.attr("min")()).cast<long long>();
            const auto high = py::int_(array.attr("max")()).cast<long long>();
            if (low < INT_MIN || high > INT_MAX) {
                throw py::value_error(what + " holds an index outside the range of a 32-bit int");
            }
        }
        array = array.attr("astype")(py::dtype::of<std::int32_t>(), py::arg("order") = "C");
    }
    return {array, static_cast<const int*>(array.data()), static_cast<std::size_t>(array.size())};
}

std::size_t DatesArgument::size() const {
    if (strings) return strings->size();
    if (timePoints) return timePoints->size();
    return 0;
}

// Null pointers decide the answer, not lengths: None leads to nullopt, while an empty list leads
// to an XDates over zero strings.
std::optional<XDates> DatesArgument::xDates() const {
    if (strings) return XDates(VectorRef<std::string>(*strings));
    if (timePoints) return XDates(VectorRef<TimePoint>(*timePoints));
    return std::nullopt;
}

bool holdsDates(py::handle value) {
    if (py::isinstance<py::array>(value)) {
        const char kind = py::reinterpret_borrow<py::array>(value).dtype().kind();
        return kind == 'M' || kind == 'U' || kind == 'O';
    }
    if (py::isinstance<py::str>(value) || !py::isinstance<py::sequence>(value)) {
        return false;
    }
    const auto sequence = py::reinterpret_borrow<py::sequence>(value);
    // Only the first item is looked at, so ["a", 5] counts as dates here and datesFrom then
    // refuses the 5. An empty list does not count as dates.
    return sequence.size() > 0 && py::isinstance<py::str>(sequence[0]);
}

DatesArgument datesFrom(py::handle value, const std::string& what) {
    DatesArgument dates;
    if (value.is_none()) {
        return dates;
    }
    if (py::isinstance<py::array>(value) && py::reinterpret_borrow<py::array>(value).dtype().kind() == 'M') {
        py::array array = py::reinterpret_borrow<py::array>(value);
        if (array.ndim() != 1) {
            throw py::value_error(what + " must be one-dimensional");
        }
        // Units are brought to nanoseconds before the view reads the 64-bit counts since 1970: a
        // datetime64[D] count of 1 becomes 86400000000000. c_style keeps the counts contiguous for
        // the raw pointer used below.
        const auto nanoseconds = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(
            array.attr("astype")("datetime64[ns]").attr("view")("int64"));
        dates.timePoints = std::make_unique<std::vector<TimePoint>>();
        dates.timePoints->reserve(static_cast<std::size_t>(nanoseconds.size()));
        const std::int64_t* counts = nanoseconds.data();
        for (py::ssize_t i = 0; i < nanoseconds.size(); ++i) {
            // numpy stores NaT as the smallest int64, which would otherwise pass for an ordinary
            // time.
            if (counts[i] == INT64_MIN) {
                throw py::value_error(what + " hold NaT (not a time) at position " + std::to_string(i));
            }
            dates.timePoints->emplace_back(std::chrono::nanoseconds(counts[i]));
        }
        return dates;
    }
    // A str is itself a sequence; without the first test "abc" would be split into three dates.
    if (py::isinstance<py::str>(value) || !(py::isinstance<py::sequence>(value) || py::isinstance<py::array>(value))) {
        throw py::type_error(what + " must be None, a numpy datetime64 array or a sequence of strings, got " +
                             std::string(py::str(py::type::of(value).attr("__name__"))));
    }
    dates.strings = std::make_unique<std::vector<std::string>>();
    for (py::handle item : py::iter(value)) {
        if (!py::isinstance<py::str>(item)) {
            throw py::type_error(what + " must all be strings (or all datetimes), got " + std::string(py::repr(item)));
        }
        dates.strings->push_back(item.cast<std::string>());
    }
    return dates;
}

}  // namespace vexmira_python
