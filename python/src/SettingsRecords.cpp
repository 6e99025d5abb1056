/*
 * Exposes plain C++ settings structs to Python as classes with checked properties. A chain of
 * calls on a temporary RecordClass names each field and builds a setter and a getter for it; the
 * pair becomes a property at once and also joins a list. finish() has to end the chain, because
 * the keyword constructor, repr, equality and field names are made there and all work from that
 * list. The list is shared with their closures, so it outlives the temporary. Colours, fonts and
 * named modes go through the converters of ValueArguments, other members through a pybind11 cast.
 */
#include "SettingsRecords.h"

#include <pybind11/stl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ValueArguments.h"

namespace vexmira_python {

namespace {

// Supplies the wording for the type error in field(), picked at compile time from the member's
// type. The last branch takes whatever the earlier ones do not list, so a field of a new kind
// needs its own branch or its error will ask for a string.
template <typename Value>
const char* expected() {
    // bool has to come first: it counts as an integral type too, so the next branch would
    // otherwise describe a bool field as an int.
    if constexpr (std::is_same_v<Value, bool>) {
        return "a bool";
    } else if constexpr (std::is_integral_v<Value>) {
        return "an int";
    } else if constexpr (std::is_floating_point_v<Value>) {
        return "a number";
    } else if constexpr (std::is_same_v<Value, std::optional<int>>) {
        return "None or an int";
    } else if constexpr (std::is_same_v<Value, std::optional<float>>) {
        return "None or a number";
    } else {
        return "a string";
    }
}

// A Python class over one settings record: its fields as properties, a
// keyword constructor and a readable repr.
template <typename Record>
class RecordClass {
public:
    // The name is copied because error messages and repr text are built from it long after this
    // call.
    RecordClass(py::module_& module, const char* name, const char* doc)
        : recordName(name), cls(module, name, doc), fields(std::make_shared<std::vector<Field>>()) {}

    template <typename Owner, typename Value>
    RecordClass& field(const char* name, Value Owner::*member) {
        const std::string what = recordName + "." + name;
        return add(
            name,
            [member, what](Record& record, py::handle value) {
                // The cast runs before the assignment, so a refused value leaves the member as it
                // was. pybind11 would surface the failed cast as a RuntimeError; here it becomes a
                // TypeError that starts with the class and field, such as PlotterArgs.width.
                try {
                    record.*member = value.template cast<Value>();
                } catch (const py::cast_error&) {
                    throw py::type_error(what + " must be " + expected<Value>() + ", got " +
                                         std::string(py::repr(value)));
                }
            },
            [member](const Record& record) { return py::cast(record.*member); });
    }

    // Stores whatever colour form colorFrom accepts as a vector of 1 to 4 floats. Python reads
    // back a new tuple, so a colour is changed by assigning the whole property, not one component.
    // None is refused; optionalColor() serves the members that may be empty.
    template <typename Owner>
    RecordClass& color(const char* name, std::vector<float> Owner::*member) {
        const std::string what = recordName + "." + name;
        return add(
            name, [member, what](Record& record, py::handle value) { record.*member = colorFrom(value, what); },
            [member](const Record& record) -> py::object { return colorToPython(record.*member); });
    }

    // None empties the member, and an empty member reads back as None.
    template <typename Owner>
    RecordClass& optionalColor(const char* name, std::optional<std::vector<float>> Owner::*member) {
        const std::string what = recordName + "." + name;
        return add(
            name,
            [member, what](Record& record, py::handle value) {
                // None is sorted out before colorFrom, which raises a TypeError for it. The
                // explicit std::optional gives both sides of the conditional a common type, which
                // std::nullopt and a bare vector do not have.
                record.*member = value.is_none() ? std::nullopt : std::optional(colorFrom(value, what));
            },
            [member](const Record& record) -> py::object {
                return record.*member ? py::object(colorToPython(*(record.*member))) : py::none();
            });
    }

    // Takes a font by name or number but reads back the name, so "ARIAL" and the number of
    // Font::Arial both come back as "arial".
    template <typename Owner>
    RecordClass& font(const char* name, Font Owner::*member) {
        const std::string what = recordName + "." + name;
        return add(
            name, [member, what](Record& record, py::handle value) { record.*member = fontFrom(value, what); },
            [member](const Record& record) -> py::object { return py::str(fontName(record.*member)); });
    }

    // Works like font() with the table of colour modes: "Dark" is stored as ColorMode::dark and
    // reads back as "dark".
    template <typename Owner>
    RecordClass& colorMode(const char* name, ColorMode Owner::*member) {
        const std::string what = recordName + "." + name;
        return add(
            name, [member, what](Record& record, py::handle value) { record.*member = colorModeFrom(value, what); },
            [member](const Record& record) -> py::object { return py::str(colorModeName(record.*member)); });
    }

    // An enum field given by name or number, read back as its name.
    template <typename Owner, typename Enum>
    RecordClass& namedEnum(const char* name, Enum Owner::*member, Enum (*from)(py::handle, const std::string&),
                           std::string (*nameOf)(Enum)) {
        const std::string what = recordName + "." + name;
        // Both converters are plain function pointers, copied into the closures. They need to work
        // from the same name table, or a value read from the property could not be assigned back
        // to it.
        return add(
            name, [member, what, from](Record& record, py::handle value) { record.*member = from(value, what); },
            [member, nameOf](const Record& record) -> py::object { return py::str(nameOf(record.*member)); });
    }

    // Binds an int member whose values have names. The closures hold names by reference, not as a
    // copy, so the table must live as long as the Python class; the tables passed in this file are
    // function-local statics, and a temporary here would leave the closures with a dangling
    // reference.
    template <typename Owner>
    RecordClass& namedInt(const char* name, int Owner::*member, const NamedInts& names) {
        const std::string what = recordName + "." + name;
        return add(
            name, [member, what, &names](Record& record, py::handle value) { record.*member = names.from(value, what); },
            [member, &names](const Record& record) { return names.toPython(record.*member); });
    }

    // Adds the keyword constructor and the repr once every field is known.
    void finish() {
        // The closures below capture this shared_ptr by value and so keep the field list alive.
        // Capturing this instead would leave them pointing at a RecordClass that is gone once the
        // binding statement ends.
        const auto known = fields;
        const std::string name = recordName;
        cls.def(py::init([known, name](const py::kwargs& arguments) {
                    // Starts from the struct's own defaults and then runs the same setters as a
                    // property assignment, so keyword arguments get the same checks. An unknown
                    // name or a refused value throws, and the half-filled record is dropped.
                    Record record{};
                    for (const auto& [key, value] : arguments) {
                        findField(*known, name, std::string(py::str(key))).set(record, value);
                    }
                    return record;
                }),
                ("Builds a " + name + " from keyword arguments; fields not given keep their defaults.").c_str());
        // Prints the fields in the order they were bound, using the Python form of each value. A
        // DrawLineSettings whose colour was set to "#ff0000" therefore ends in color=(1.0, 0.0,
        // 0.0)).
        cls.def("__repr__", [known, name](const Record& record) {
            std::string text = name + "(";
            for (size_t i = 0; i < known->size(); ++i) {
                text += (i ? ", " : "") + (*known)[i].name + "=" + std::string(py::repr((*known)[i].get(record)));
            }
            return text + ")";
        });
        // Compares the Python forms field by field and stops at the first difference. A colour of
        // three components differs from the same colour with an alpha of 1, since the tuples have
        // different lengths. A float field holding NaN makes a record unequal even to itself.
        cls.def("__eq__", [known](const Record& left, const Record& right) {
            for (const Field& field : *known) {
                if (!field.get(left).equal(field.get(right))) return false;
            }
            return true;
        });
        // Static, so Python code can ask the class for its field names without building a record.
        // pybind11 passes the class object to the getter, which has no use for it.
        cls.def_property_readonly_static("fields", [known](const py::object&) {
            py::list names;
            for (const Field& field : *known) names.append(field.name);
            return py::tuple(names);
        });
    }

private:
    // Hides the member's type behind two functions, so fields of different types fit in one list
    // and finish() can treat them alike. set throws on a bad value.
    struct Field {
        std::string name;
        std::function<void(Record&, py::handle)> set;
        std::function<py::object(const Record&)> get;
    };

    // Searches from the front, which is enough for the short lists here. The returned reference
    // points into the list, so the list must not grow while it is in use.
    static const Field& findField(const std::vector<Field>& known, const std::string& recordName,
                                  const std::string& key) {
        for (const Field& field : known) {
            if (field.name == key) return field;
        }
        // TypeError is also what Python raises for an unexpected keyword argument of an ordinary
        // function.
        throw py::type_error(recordName + " has no field \"" + key + "\"");
    }

    // The common end of all the binding methods: registers the property and records the same pair
    // of functions for finish(). Returning *this is what lets the calls be chained.
    RecordClass& add(const char* name, std::function<void(Record&, py::handle)> set,
                     std::function<py::object(const Record&)> get) {
        cls.def_property(
            name, [get](const Record& record) { return get(record); },
            [set](Record& record, py::handle value) { set(record, value); });
        // Has to follow def_property: the lambdas there copy get and set, and these moves leave
        // the parameters emptied.
        fields->push_back({name, std::move(set), std::move(get)});
        return *this;
    }

    std::string recordName;
    py::class_<Record> cls;
    // Kept in binding order, which repr and the fields property show to Python. Reordering the
    // calls in a chain changes both.
    std::shared_ptr<std::vector<Field>> fields;
};

// Binds the fields both axes share through pointers to AxisSettings members, then adds those of
// the one axis. The chain is split over several statements, so the RecordClass needs a name here
// and finish() comes last, after the axis-specific fields.
template <typename Record>
void bindAxisSettings(py::module_& module, const char* name) {
    RecordClass<Record> record(module, name, "Ticks, gridlines and colours of an axis.");
    record.field("min_num_ticks", &AxisSettings::minNumTicks)
        .field("max_num_ticks", &AxisSettings::maxNumTicks)
        .field("init_num_ticks", &AxisSettings::initNumTicks)
        .field("show_ticks", &AxisSettings::showTicks)
        .field("tick_line_width", &AxisSettings::tickLineWidth)
        .field("tick_height", &AxisSettings::tickHeight)
        .field("show_gridlines", &AxisSettings::showGridlines)
        .field("gridline_width", &AxisSettings::gridlineWidth)
        .field("axis_line_width", &AxisSettings::axisLineWidth)
        .field("tick_label_decimal_places", &AxisSettings::tickLabelDecimalPlaces)
        .optionalColor("gridline_color", &AxisSettings::gridlineColor)
        .optionalColor("axis_color", &AxisSettings::axisColor)
        .optionalColor("font_color", &AxisSettings::fontColor);
    // if constexpr discards this branch for the other axis record, so the setter and getter for
    // this member are never instantiated with a record that they do not fit.
    if constexpr (std::is_same_v<Record, XAxisSettings>) {
        record.field("time_zone", &XAxisSettings::timeZone);
    }
    if constexpr (std::is_same_v<Record, YAxisSettings>) {
        record.field("show_last_value", &YAxisSettings::showLastValue)
            .field("fit_margin", &YAxisSettings::fitMargin)
            .namedEnum("scale", &YAxisSettings::scale, &yScaleFrom, &yScaleName);
    }
    record.finish();
}

// Binds label records that share the members of LabelSettingsBase. The constructor still builds
// the concrete Record, so each class starts from its own defaults, such as its font weight,
// although the fields come from the base.
template <typename Record>
void bindLabelSettings(py::module_& module, const char* name, const char* doc) {
    RecordClass<Record>(module, name, doc)
        .font("font", &LabelSettingsBase::font)
        .field("font_weight", &LabelSettingsBase::fontWeight)
        .field("font_size", &LabelSettingsBase::fontSize)
        .optionalColor("color", &LabelSettingsBase::color)
        .finish();
}

}  // namespace

// Each statement binds one class, and the temporary RecordClass dies at its end. A member left out
// of a chain still gets its C++ default but cannot be set, read, printed or compared from Python.
void bindSettingsRecords(py::module_& module) {
    RecordClass<PlotterArgs>(module, "PlotterArgs", "Size, colour mode and tick-label font of a plotter.")
        .field("width", &PlotterArgs::width)
        .field("height", &PlotterArgs::height)
        .colorMode("color_mode", &PlotterArgs::colorMode)
        .field("msaa_samples", &PlotterArgs::msaaSamples)
        .font("font", &PlotterArgs::font)
        .field("font_size", &PlotterArgs::fontSize)
        .field("y_axis_on_right", &PlotterArgs::yAxisOnRight)
        .field("y_axis_margin_px", &PlotterArgs::yAxisMarginPx)
        .field("x_axis_margin_px", &PlotterArgs::xAxisMarginPx)
        .finish();

    bindAxisSettings<XAxisSettings>(module, "XAxisSettings");
    bindAxisSettings<YAxisSettings>(module, "YAxisSettings");

    RecordClass<CameraSettings>(module, "CameraSettings", "Zoom and pan speeds and zoom anchoring.")
        .field("keyboard_zoom_speed", &CameraSettings::keyboardZoomSpeed)
        .field("mouse_zoom_speed", &CameraSettings::mouseZoomSpeed)
        .field("keyboard_pan_speed", &CameraSettings::keyboardPanSpeed)
        .field("mouse_pan_speed", &CameraSettings::mousePanSpeed)
        .field("wheel_zoom_speed", &CameraSettings::wheelZoomSpeed)
        .field("zoom_from_edge", &CameraSettings::zoomFromEdge)
        .field("zoom_from_edge_toggle", &CameraSettings::zoomFromEdgeToggle)
        .field("newest_room_points", &CameraSettings::newestRoomPoints)
        .field("show_short_series_whole", &CameraSettings::showShortSeriesWhole)
        .finish();

    RecordClass<CrosshairSettings>(module, "CrosshairSettings", "The crosshair and its value labels.")
        .field("on", &CrosshairSettings::on)
        .font("font", &CrosshairSettings::font)
        .field("font_size", &CrosshairSettings::fontSize)
        .field("line_width", &CrosshairSettings::lineWidth)
        .optionalColor("line_color", &CrosshairSettings::lineColor)
        .optionalColor("background_color", &CrosshairSettings::backgroundColor)
        .optionalColor("font_color", &CrosshairSettings::fontColor)
        .finish();

    // mode goes through a name table: "near" is stored as 1, and a stored 1 reads back as "near".
    RecordClass<HoverValueSettings>(module, "HoverValueSettings", "The value popup at the mouse.")
        .namedInt("mode", &HoverValueSettings::mode, hoverValueModes())
        .font("font", &HoverValueSettings::font)
        .field("font_size", &HoverValueSettings::fontSize)
        .optionalColor("font_color", &HoverValueSettings::fontColor)
        .optionalColor("background_color", &HoverValueSettings::backgroundColor)
        .optionalColor("border_color", &HoverValueSettings::borderColor)
        .finish();

    RecordClass<DrawLineSettings>(module, "DrawLineSettings", "Lines the user draws.")
        .field("line_width", &DrawLineSettings::lineWidth)
        .optionalColor("color", &DrawLineSettings::color)
        .finish();

    RecordClass<PriceLineSettings>(module, "PriceLineSettings", "A horizontal line at one price.")
        .optionalColor("color", &PriceLineSettings::color)
        .field("width", &PriceLineSettings::width)
        .field("dashed", &PriceLineSettings::dashed)
        .field("label", &PriceLineSettings::label)
        .finish();

    RecordClass<NoteSettings>(module, "NoteSettings", "A marker with a short text.")
        .optionalColor("color", &NoteSettings::color)
        .field("font_size", &NoteSettings::fontSize)
        .finish();

    // background_color is bound with color(), unlike font_color, because the member is a plain
    // vector: assigning None to it raises a TypeError.
    RecordClass<LegendSettings>(module, "LegendSettings", "Size, padding and colours of a legend.")
        .field("scale", &LegendSettings::scale)
        .field("x_box_pad", &LegendSettings::xBoxPad)
        .field("y_box_pad", &LegendSettings::yBoxPad)
        .field("item_width", &LegendSettings::itemWidth)
        .field("item_height", &LegendSettings::itemHeight)
        .field("x_left_pad", &LegendSettings::xLeftPad)
        .field("x_text_pad", &LegendSettings::xTextPad)
        .field("x_right_pad", &LegendSettings::xRightPad)
        .field("y_inter_line_pad", &LegendSettings::yInterLinePad)
        .field("y_item_pad", &LegendSettings::yItemPad)
        .font("font", &LegendSettings::font)
        .field("font_size", &LegendSettings::fontSize)
        .optionalColor("font_color", &LegendSettings::fontColor)
        .color("background_color", &LegendSettings::backgroundColor)
        .field("mode_background", &LegendSettings::modeBackground)
        .namedEnum("corner", &LegendSettings::corner, &legendCornerFrom, &legendCornerName)
        .field("avoid_data", &LegendSettings::avoidData)
        .finish();

    RecordClass<LegendItem>(module, "LegendItem", "One legend entry with colours of its own.")
        .field("label", &LegendItem::label)
        .color("left_color", &LegendItem::leftColor)
        .color("right_color", &LegendItem::rightColor)
        .finish();

    bindLabelSettings<AxisLabelSettings>(module, "AxisLabelSettings", "Font of an axis label (bold by default).");
    bindLabelSettings<TitleLabelSettings>(module, "TitleLabelSettings", "Font of a title (extra bold by default).");

    RecordClass<LineSettings>(module, "LineSettings", "Colour and width of a line plot.")
        .color("color", &LineSettings::color)
        .field("width", &LineSettings::width)
        .field("miter_limit", &LineSettings::miterLimit)
        .field("simple_line", &LineSettings::simpleLine)
        .finish();

    RecordClass<AreaSettings>(module, "AreaSettings",
                              "Colour and width of an area plot's line, the opacity of its fill and its base.")
        .color("color", &AreaSettings::color)
        .field("width", &AreaSettings::width)
        .field("miter_limit", &AreaSettings::miterLimit)
        .field("simple_line", &AreaSettings::simpleLine)
        .field("fill_alpha", &AreaSettings::fillAlpha)
        .field("base", &AreaSettings::base)
        .finish();

    RecordClass<BarSettings>(module, "BarSettings", "Colour, width and base of a bar plot.")
        .color("color", &BarSettings::color)
        .field("width_ratio", &BarSettings::widthRatio)
        .field("min_value", &BarSettings::minValue)
        .finish();

    // The ranges in this text are not applied by the setters here; field() checks the type alone,
    // so a period of 0 is stored as given.
    RecordClass<IndicatorSettings>(module, "IndicatorSettings",
                                   "Periods and parameters of an indicator; each kind reads its own fields: sma, ema, "
                                   "wma, rsi and atr period (1 to 100000); bollinger period (2 to 100000) and std_devs "
                                   "(above 0); macd fast_period below slow_period, and signal_period; vwap "
                                   "volume_plot_idx (the line or bar plot of the volume) and period (0 from the first "
                                   "point on).")
        .field("period", &IndicatorSettings::period)
        .field("std_devs", &IndicatorSettings::stdDevs)
        .field("fast_period", &IndicatorSettings::fastPeriod)
        .field("slow_period", &IndicatorSettings::slowPeriod)
        .field("signal_period", &IndicatorSettings::signalPeriod)
        .field("volume_plot_idx", &IndicatorSettings::volumePlotIdx)
        .finish();

    RecordClass<CandlestickSettings>(module, "CandlestickSettings", "Colours and drawing mode of candles.")
        .color("up_color", &CandlestickSettings::upColor)
        .color("down_color", &CandlestickSettings::downColor)
        .namedInt("mode", &CandlestickSettings::mode, candlestickModes())
        .field("candle_width_ratio", &CandlestickSettings::candleWidthRatio)
        .field("cap_width_ratio", &CandlestickSettings::capWidthRatio)
        .field("line_width", &CandlestickSettings::lineWidth)
        .field("miter_limit", &CandlestickSettings::miterLimit)
        .field("simple_line", &CandlestickSettings::simpleLine)
        .finish();

    // Setting shape to "cross" or to 3 gives the same record, and both read back as "cross".
    RecordClass<ScatterSettings>(module, "ScatterSettings", "Shape, colour and size of scatter markers.")
        .namedInt("shape", &ScatterSettings::shape, scatterShapes())
        .color("color", &ScatterSettings::color)
        .field("fixed_size", &ScatterSettings::fixedSize)
        .field("marker_size_fixed", &ScatterSettings::markerSizeFixed)
        .field("marker_size_free", &ScatterSettings::markerSizeFree)
        .finish();
}

}  // namespace vexmira_python
