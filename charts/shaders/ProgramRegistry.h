#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "shaders/Program.h"

class QOpenGLFunctions_3_3_Core;

// What a program draws; each kind is one set of shader sources.
enum class ProgramKind : std::size_t {
    AxisLines,
    AxisTicks,
    TickLabels,
    CandleBodies,  // bodies, wicks, centre lines and the thin open and close lines
    CandleLines,   // thick open and close lines
    Lines,         // thick, mitred
    ThinLines,
    Bars,
    Markers,
    LegendBoxes,
    LegendText,
    DrawnLines,
};

// The programs of one canvas's GL context. Each kind is compiled and linked
// the first time something asks for it, then shared by every band, plot,
// legend and drawn line of the canvas: a chart pays for the kinds it draws,
// once, however many objects draw them. Created and destroyed with its
// context current; a program it hands out lives as long as the registry.
class ProgramRegistry {
public:
    explicit ProgramRegistry(QOpenGLFunctions_3_3_Core& gl);

    ProgramRegistry(const ProgramRegistry&) = delete;
    ProgramRegistry& operator=(const ProgramRegistry&) = delete;

    // Needs the context current. Not bound on return.
    Program& get(ProgramKind kind);

    // How many programs have been compiled and linked so far.
    int compiledCount() const { return compiled; }

private:
    static constexpr std::size_t kKindCount = static_cast<std::size_t>(ProgramKind::DrawnLines) + 1;

    QOpenGLFunctions_3_3_Core& gl;
    std::array<std::unique_ptr<Program>, kKindCount> programs;
    int compiled = 0;
};
