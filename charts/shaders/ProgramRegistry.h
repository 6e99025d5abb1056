#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "shaders/Program.h"
#include "shaders/ProgramKind.h"

class QOpenGLFunctions_3_3_Core;
class ShareGroupPrograms;

// The programs of one canvas's GL context. Each kind is taken the first time
// something asks for it, then shared by every band, plot, legend and drawn
// line of the canvas: a chart pays for the kinds it draws, once, however many
// objects draw them. The programs themselves are linked once per share group
// (ShareGroupPrograms), so a canvas after the first of its group compiles
// nothing. Created and destroyed with its context current; a program it hands
// out lives as long as the registry.
class ProgramRegistry {
public:
    // Takes the programs of the share group of the current context.
    explicit ProgramRegistry(QOpenGLFunctions_3_3_Core& gl);
    ~ProgramRegistry();

    ProgramRegistry(const ProgramRegistry&) = delete;
    ProgramRegistry& operator=(const ProgramRegistry&) = delete;

    // Needs the context current. Not bound on return.
    Program& get(ProgramKind kind);

    // How many kinds the canvas has taken so far.
    int kindsInUse() const { return inUse; }

private:
    QOpenGLFunctions_3_3_Core& gl;
    std::shared_ptr<ShareGroupPrograms> shared;
    std::array<std::unique_ptr<Program>, kProgramKindCount> programs;
    int inUse = 0;
};
