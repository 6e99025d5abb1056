// The extension module behind the `vexmira` package. The package's Python
// layer (vexmira/_plotter.py) turns dates, pandas objects and keyword
// settings into what this module takes.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

// After Python's headers: Qt's `slots` keyword macro would break them.
#include <QCoreApplication>
#include <QtGlobal>
#include <cstdint>

#include "PlotterHandle.h"
#include "SettingsRecords.h"

namespace py = pybind11;
using vexmira_python::PlotterHandle;

// Builds the Python module _vexmira when it is first imported. The records of bindSettingsRecords
// are registered first, because pybind11 writes a method's signature text while binding it and
// shows a type not yet registered under its C++ name. Two application-level values follow: the Qt
// version the module was compiled with and a function for the application object's address.
// PlotterHandle comes last, its methods bound directly under snake_case names, so a Python call
// goes straight into the handle, which converts the arguments and calls the library.
PYBIND11_MODULE(_vexmira, module) {
    module.doc() = "libvexmira's Plotter for Python; use the `vexmira` package rather than this module.";
    // std::invalid_argument and std::runtime_error from the library become
    // ValueError and RuntimeError through pybind11's standard translation.

    vexmira_python::bindSettingsRecords(module);

    // What PyQt6 must share with the library to hold its widgets: one Qt, so
    // one application object.
    module.attr("QT_VERSION") = QT_VERSION_STR;
    // A function rather than an attribute, so the address is read at the moment of the call:
    // QCoreApplication::instance() is null until an application object exists, and the module may
    // be imported before that. The result is then 0, and a later call gives the real address. A
    // caller that has an application object from its own Qt can compare the two addresses; equal
    // ones mean both sides share one application. The integer is only an identity and owns
    // nothing, so it goes stale once the application object is destroyed.
    module.def("_application_address",
               [] { return reinterpret_cast<std::uintptr_t>(QCoreApplication::instance()); });

    // No argument has a default here, so a caller must pass each one, by position or by name, and
    // renaming one changes the keyword callers use. An std::optional parameter takes None through
    // pybind11/stl.h, which also turns a Python sequence into the vector of
    // resize_linked_subplots. No method has a call guard, so each starts with the GIL held;
    // append_points, update_newest_point and start release it themselves. The Python object owns
    // its PlotterHandle through pybind11's default holder, so the destructor runs on whichever
    // thread drops the last reference.
    py::class_<PlotterHandle>(module, "PlotterHandle")
        .def(py::init<const PlotterArgs&>(), py::arg("args"))
        .def("add_subplot", &PlotterHandle::addSubplot, py::arg("row"), py::arg("col"), py::arg("row_span"),
             py::arg("col_span"))
        .def("set_active_subplot", &PlotterHandle::setActiveSubplot, py::arg("row"), py::arg("col"))
        .def("add_linked_subplot", &PlotterHandle::addLinkedSubplot, py::arg("height_proportion"))
        .def("resize_linked_subplots", &PlotterHandle::resizeLinkedSubplots, py::arg("heights"))
        .def("line", &PlotterHandle::line, py::arg("y"), py::arg("dates"), py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("bar", &PlotterHandle::bar, py::arg("y"), py::arg("dates"), py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("area", &PlotterHandle::area, py::arg("y"), py::arg("dates"), py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("indicator", &PlotterHandle::indicator, py::arg("kind"), py::arg("settings"),
             py::arg("source_plot_idx"), py::arg("linked_subplot_idx"))
        .def("indicator_values", &PlotterHandle::indicatorValues, py::arg("id"), py::arg("output"))
        .def("candlestick", &PlotterHandle::candlestick, py::arg("open"), py::arg("high"), py::arg("low"),
             py::arg("close"), py::arg("dates"), py::arg("settings"), py::arg("linked_subplot_idx"))
        .def("scatter", &PlotterHandle::scatter, py::arg("x"), py::arg("y"), py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("append_points", &PlotterHandle::appendPoints, py::arg("plots"), py::arg("dates"), py::arg("markers"),
             py::arg("row"), py::arg("col"))
        .def("update_newest_point", &PlotterHandle::updateNewestPoint, py::arg("plots"), py::arg("markers"),
             py::arg("row"), py::arg("col"))
        .def("set_x_axis_settings", &PlotterHandle::setXAxisSettings, py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("set_y_axis_settings", &PlotterHandle::setYAxisSettings, py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("set_camera_settings", &PlotterHandle::setCameraSettings, py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("set_x_limits", &PlotterHandle::setXLimits, py::arg("min"), py::arg("max"))
        .def("set_y_limits", &PlotterHandle::setYLimits, py::arg("min"), py::arg("max"),
             py::arg("linked_subplot_idx"))
        .def("pin_y_axis", &PlotterHandle::pinYAxis, py::arg("pin"), py::arg("linked_subplot_idx"))
        .def("link_y_axis", &PlotterHandle::linkYAxis, py::arg("link"))
        .def("set_background_color", &PlotterHandle::setBackgroundColor, py::arg("color"))
        .def("set_crosshair_settings", &PlotterHandle::setCrosshairSettings, py::arg("settings"))
        .def("set_hover_value_settings", &PlotterHandle::setHoverValueSettings, py::arg("settings"))
        .def("set_draw_line_settings", &PlotterHandle::setDrawLineSettings, py::arg("settings"))
        .def("set_x_label", &PlotterHandle::setXLabel, py::arg("text"), py::arg("settings"))
        .def("set_y_label", &PlotterHandle::setYLabel, py::arg("text"), py::arg("settings"))
        .def("set_title", &PlotterHandle::setTitle, py::arg("text"), py::arg("settings"))
        .def("set_legend", &PlotterHandle::setLegend, py::arg("entries"), py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("add_price_line", &PlotterHandle::addPriceLine, py::arg("price"), py::arg("settings"),
             py::arg("linked_subplot_idx"))
        .def("add_trend_line", &PlotterHandle::addTrendLine, py::arg("from_x"), py::arg("from_price"),
             py::arg("to_x"), py::arg("to_price"), py::arg("settings"), py::arg("linked_subplot_idx"))
        .def("add_note", &PlotterHandle::addNote, py::arg("x"), py::arg("price"), py::arg("text"),
             py::arg("settings"), py::arg("linked_subplot_idx"))
        .def("remove_drawing", &PlotterHandle::removeDrawing, py::arg("id"))
        .def("clear_drawings", &PlotterHandle::clearDrawings)
        .def("save_drawings", &PlotterHandle::saveDrawings, py::arg("row"), py::arg("col"))
        .def("load_drawings", &PlotterHandle::loadDrawings, py::arg("json"), py::arg("row"), py::arg("col"))
        .def("start", &PlotterHandle::start)
        .def("widget_address", &PlotterHandle::widgetAddress)
        .def("link_x", &PlotterHandle::linkX, py::arg("other"), py::arg("row"), py::arg("col"),
             py::arg("other_row"), py::arg("other_col"))
        .def("unlink_x", &PlotterHandle::unlinkX, py::arg("row"), py::arg("col"))
        .def("grab", &PlotterHandle::grab, py::arg("row"), py::arg("col"))
        .def("save", &PlotterHandle::save, py::arg("path"), py::arg("row"), py::arg("col"), py::arg("width"),
             py::arg("height"), py::arg("scale"))
        .def("read_csv", &PlotterHandle::readCsv, py::arg("path"))
        .def("held_arrays", &PlotterHandle::heldArrays);
}
