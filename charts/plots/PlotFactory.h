#pragma once

#include <functional>
#include <memory>

#include "plots/BasePlot.h"

class ProgramRegistry;
class QOpenGLFunctions_3_3_Core;
class SharedXData;

// What a band lends the plots it builds: its canvas's GL functions and
// programs, and the canvas's x labels (markers placed by date read them).
struct PlotContext {
    QOpenGLFunctions_3_3_Core& gl;
    ProgramRegistry& programs;
    const SharedXData& xData;
};

// Builds one plot, with the canvas's GL context current.
using PlotFactory = std::function<std::unique_ptr<BasePlot>(const PlotContext&)>;
