#pragma once

#include <array>
#include <memory>

#include "shaders/LinkedProgram.h"
#include "shaders/ProgramKind.h"

class QOpenGLContext;
class QOpenGLFunctions_3_3_Core;

// The linked programs of one GL share group: each kind is compiled and linked
// the first time a canvas of the group asks for it, and every later canvas of
// the group, at once or after, uses that program. Its programs live as long
// as the group (see utils_shareGroupState); there is one per kind, so they
// never accumulate.
class ShareGroupPrograms {
public:
    // The programs of the share group of context.
    static std::shared_ptr<ShareGroupPrograms> of(QOpenGLContext* context);

    // Needs a context of the group current, gl its function table. Not bound on return.
    std::shared_ptr<const LinkedProgram> get(ProgramKind kind, QOpenGLFunctions_3_3_Core& gl);

    // How many programs the group has compiled and linked so far.
    int linkedCount() const { return linked; }

private:
    std::array<std::shared_ptr<const LinkedProgram>, kProgramKindCount> programs;
    int linked = 0;
};
