#pragma once

#include <pybind11/pybind11.h>

namespace vexmira_python {

// Binds every settings record of the library as a Python class with
// snake_case fields. A record is built from keyword arguments on top of its
// C++ defaults, so fields the library adds later simply keep their defaults
// until they are bound here.
void bindSettingsRecords(pybind11::module_& module);

}  // namespace vexmira_python
