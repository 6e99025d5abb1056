/*
 * Keeps one slot per program kind for a share group: the first request links the program into it,
 * and later ones get the same pointer.
 */
#include "shaders/ShareGroupPrograms.h"

#include <QOpenGLFunctions_3_3_Core>

#include "shaders/ProgramSources.h"
#include "shaders/ShareGroupState.h"

std::shared_ptr<ShareGroupPrograms> ShareGroupPrograms::of(QOpenGLContext* context) {
    return utils_shareGroupState<ShareGroupPrograms>(context);
}

std::shared_ptr<const LinkedProgram> ShareGroupPrograms::get(ProgramKind kind, QOpenGLFunctions_3_3_Core& gl) {
    // A reference, so the assignment below fills the slot itself.
    std::shared_ptr<const LinkedProgram>& program = programs[static_cast<std::size_t>(kind)];
    if (!program) {
        const ProgramSources& sources = utils_programSources(kind);
        // A program that failed to link is stored too, so it is not tried again.
        program = std::make_shared<const LinkedProgram>(
            utils_linkProgram(sources.vertex, sources.fragment, sources.geometry, gl));
        gl.glUseProgram(0);
        // Other contexts of the group see a new object once this one's commands are flushed.
        gl.glFlush();
        ++linked;
    }
    return program;
}
