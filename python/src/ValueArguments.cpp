/*
 * Turns loosely typed Python values into the exact types of the library's settings and back,
 * raising Python errors that begin with the caller's name for the value. Enums and named ints rely
 * on small tables of lower-case names, which serve both directions, so a name that is read out can
 * be passed in again. Colours and x limits are told apart by their Python type first and checked
 * afterwards. The tables are function-local statics, built on first use and handed out by
 * reference.
 */
#include "ValueArguments.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace vexmira_python {

namespace {

// The library's own messages for the checks it makes itself.
constexpr const char* kColorLengthMessage = "Color must be an array of length 1-4 (RGBA)";
constexpr const char* kColorRangeMessage = "Color RGBA entries must be a value between 0 and 1.";

// Input is lowered before it meets a table, so names in the tables must be lower case or they can
// never match. The unsigned char parameter matters: std::tolower is undefined for the negative
// values a plain char may hold in non-ASCII text.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int hexDigit(char c, const std::string& text, const std::string& what) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw py::value_error(what + ": colour strings are \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
}

std::vector<float> colorFromHex(const std::string& text, const std::string& what) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        throw py::value_error(what + ": colour strings are \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    }
    std::vector<float> color;
    // The length check above leaves an even number of digits after the #, so text[i + 1] is in
    // range.
    for (size_t i = 1; i < text.size(); i += 2) {
        const int byte = hexDigit(text[i], text, what) * 16 + hexDigit(text[i + 1], text, what);
        color.push_back(static_cast<float>(byte) / 255.0f);
    }
    return color;
}

// Python's bool is a subclass of int, so True would pass as 1 without the second test.
bool isPythonInt(py::handle value) {
    return py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value);
}

// Covers NumPy scalars and zero-dimensional arrays, which are not Python ints. Kind i is signed
// and u unsigned; NumPy's bool has kind b and is refused.
bool isNumpyInteger(py::handle value) {
    return py::hasattr(value, "dtype") && py::hasattr(value, "ndim") && value.attr("ndim").cast<int>() == 0 &&
           std::string("iu").find(value.attr("dtype").attr("kind").cast<char>()) != std::string::npos;
}

int intFrom(py::handle value, const std::string& what) {
    if (!isPythonInt(value) && !isNumpyInteger(value)) {
        throw py::type_error(what + " must be an int, got " + std::string(py::str(py::type::of(value).attr("__name__"))));
    }
    // Goes through long long so the range can be checked before narrowing: 3000000000 is above
    // INT_MAX and raises a ValueError instead of wrapping to a negative number.
    const long long number = py::int_(py::reinterpret_borrow<py::object>(value)).cast<long long>();
    if (number < INT_MIN || number > INT_MAX) {
        throw py::value_error(what + " is out of the range of a 32-bit int: " + std::to_string(number));
    }
    return static_cast<int>(number);
}

// Matches a string against the names without regard to case, or a plain Python int against the
// enum numbers in the table. The list of choices grows along the way and is complete only when
// nothing matched, which is when the error needs it. Both a wrong type and an unknown name end in
// a ValueError.
template <typename Enum>
Enum enumFrom(py::handle value, const std::string& what, const std::vector<std::pair<std::string, Enum>>& names) {
    std::string choices;
    for (const auto& [name, member] : names) {
        choices += (choices.empty() ? "\"" : ", \"") + name + "\"";
        if (py::isinstance<py::str>(value) && lowered(value.cast<std::string>()) == name) {
            return member;
        }
        if (!py::isinstance<py::str>(value) && isPythonInt(value) && value.cast<long long>() == static_cast<int>(member)) {
            return member;
        }
    }
    throw py::value_error(what + " must be one of " + choices + ", got " + std::string(py::repr(value)));
}

const std::vector<std::pair<std::string, ColorMode>>& colorModes() {
    static const std::vector<std::pair<std::string, ColorMode>> names{{"light", ColorMode::light},
                                                                      {"dark", ColorMode::dark}};
    return names;
}

const std::vector<std::pair<std::string, Font>>& fonts() {
    static const std::vector<std::pair<std::string, Font>> names{{"arial", Font::Arial}, {"consola", Font::Consola}};
    return names;
}

const std::vector<std::pair<std::string, YScale>>& yScales() {
    static const std::vector<std::pair<std::string, YScale>> names{
        {"linear", YScale::linear}, {"log", YScale::log}, {"percent", YScale::percent}};
    return names;
}

const std::vector<std::pair<std::string, LegendCorner>>& legendCorners() {
    static const std::vector<std::pair<std::string, LegendCorner>> names{
        {"top_right", LegendCorner::topRight},
        {"top_left", LegendCorner::topLeft},
        {"bottom_left", LegendCorner::bottomLeft},
        {"bottom_right", LegendCorner::bottomRight}};
    return names;
}

// The reverse of enumFrom. A value missing from the table comes back as its number in text, so
// reading a setting does not fail.
template <typename Enum>
std::string enumName(Enum value, const std::vector<std::pair<std::string, Enum>>& names) {
    for (const auto& [name, member] : names) {
        if (member == value) return name;
    }
    return std::to_string(static_cast<int>(value));
}

}  // namespace

YScale yScaleFrom(py::handle value, const std::string& what) { return enumFrom(value, what, yScales()); }

std::string yScaleName(YScale scale) { return enumName(scale, yScales()); }

LegendCorner legendCornerFrom(py::handle value, const std::string& what) {
    return enumFrom(value, what, legendCorners());
}

std::string legendCornerName(LegendCorner corner) { return enumName(corner, legendCorners()); }

std::vector<float> colorFrom(py::handle value, const std::string& what) {
    // Strings are handled first because a Python str is a sequence too and would otherwise be read
    // character by character.
    if (py::isinstance<py::str>(value)) {
        return colorFromHex(value.cast<std::string>(), what);
    }
    if (!py::isinstance<py::sequence>(value) && !py::hasattr(value, "__array__")) {
        throw py::type_error(what + " must be a \"#rrggbb\" string or a tuple of 1 to 4 numbers, got " +
                             std::string(py::repr(value)));
    }
    std::vector<float> color;
    for (py::handle component : py::iter(value)) {
        // A failed conversion to float arrives as a pending Python error; it is replaced by one
        // that names the setting and the component.
        try {
            color.push_back(static_cast<float>(py::float_(py::reinterpret_borrow<py::object>(component)).cast<double>()));
        } catch (const py::error_already_set&) {
            throw py::type_error(what + ": colour components must be numbers, got " + std::string(py::repr(component)));
        }
    }
    if (color.empty() || color.size() > 4) {
        throw py::value_error(what + ": " + kColorLengthMessage);
    }
    for (float component : color) {
        // Written as a negated test so that NaN, for which both comparisons are false, is refused
        // as well. The check sees the rounded float: 1.00000001 has already become 1.0 and passes.
        if (!(component >= 0.0f && component <= 1.0f)) {
            throw py::value_error(what + ": " + kColorRangeMessage);
        }
    }
    return color;
}

// Keeps the number of components. Values are widened from float, so 0.1 reads back as about
// 0.1000000015.
py::tuple colorToPython(const std::vector<float>& color) {
    py::tuple tuple(color.size());
    for (size_t i = 0; i < color.size(); ++i) {
        tuple[i] = py::float_(color[i]);
    }
    return tuple;
}

ColorMode colorModeFrom(py::handle value, const std::string& what) { return enumFrom(value, what, colorModes()); }

Font fontFrom(py::handle value, const std::string& what) { return enumFrom(value, what, fonts()); }

std::string colorModeName(ColorMode mode) {
    for (const auto& [name, member] : colorModes()) {
        if (member == mode) return name;
    }
    return std::to_string(static_cast<int>(mode));
}

std::string fontName(Font font) {
    for (const auto& [name, member] : fonts()) {
        if (member == font) return name;
    }
    return std::to_string(static_cast<int>(font));
}

// Strings must be in the table, in any case: "Cross" is lowered and gives 3 for scatter shapes.
// Other values go to intFrom, which checks the type and the 32-bit range but not the table.
int NamedInts::from(py::handle value, const std::string& what) const {
    if (py::isinstance<py::str>(value)) {
        const std::string name = lowered(value.cast<std::string>());
        std::string choices;
        for (const auto& [known, number] : names) {
            if (known == name) return number;
            choices += (choices.empty() ? "\"" : ", \"") + known + "\"";
        }
        throw py::value_error(what + " must be one of " + choices + " (or its number), got \"" + name + "\"");
    }
    return intFrom(value, what);
}

// Returns a str for a number in the table and the int itself otherwise; from() accepts either form
// again.
py::object NamedInts::toPython(int value) const {
    for (const auto& [name, number] : names) {
        if (number == value) return py::str(name);
    }
    return py::int_(value);
}

const NamedInts& scatterShapes() {
    static const NamedInts shapes{{{"circle", 0}, {"triangle_up", 1}, {"triangle_down", 2}, {"cross", 3}}};
    return shapes;
}

const NamedInts& candlestickModes() {
    static const NamedInts modes{
        {{"candles", 0}, {"centre_line", 1}, {"no_caps", 2}, {"open_line", 3}, {"close_line", 4}}};
    return modes;
}

const NamedInts& hoverValueModes() {
    static const NamedInts modes{{{"always", 0}, {"near", 1}, {"off", 2}}};
    return modes;
}

// None gives an empty optional, a string is handed to XLimit without being parsed here, and an
// integer becomes a data point index. Only a NumPy value of kind M, a datetime64, is read as a
// point in time.
std::optional<XLimit> xLimitFrom(py::handle value, const std::string& what) {
    if (value.is_none()) {
        return std::nullopt;
    }
    if (py::isinstance<py::str>(value)) {
        return XLimit(value.cast<std::string>());
    }
    if (isPythonInt(value) || isNumpyInteger(value)) {
        return XLimit(intFrom(value, what));
    }
    if (py::hasattr(value, "dtype") && value.attr("dtype").attr("kind").cast<char>() == 'M') {
        const py::module_ numpy = py::module_::import("numpy");
        // Brings any datetime64 unit to nanoseconds, so the count below has one meaning:
        // 1970-01-02 in days becomes 86400000000000.
        const py::object nanoseconds = numpy.attr("datetime64")(value, "ns");
        // NaT is stored as the smallest int64, so without this test it would turn into an ordinary
        // time point in the distant past.
        if (numpy.attr("isnat")(nanoseconds).cast<bool>()) {
            throw py::value_error(what + " must not be NaT");
        }
        const auto count = nanoseconds.attr("astype")("int64").cast<long long>();
        return XLimit(TimePoint(std::chrono::nanoseconds(count)));
    }
    throw py::type_error(what + " must be None, an index, a string date or a datetime, got " +
                         std::string(py::repr(value)));
}

}  // namespace vexmira_python
