/*
 * Wraps each share-group program in a Program for this context's function table on first request,
 * then returns that same object from its slot to later callers.
 */
#include "shaders/ProgramRegistry.h"

#include <QOpenGLContext>

#include "shaders/ShareGroupPrograms.h"

ProgramRegistry::ProgramRegistry(QOpenGLFunctions_3_3_Core& gl)
    : gl(gl), shared(ShareGroupPrograms::of(QOpenGLContext::currentContext())) {}

ProgramRegistry::~ProgramRegistry() = default;

Program& ProgramRegistry::get(ProgramKind kind) {
    std::unique_ptr<Program>& program = programs[static_cast<std::size_t>(kind)];
    if (!program) {
        program = std::make_unique<Program>(shared->get(kind, gl), gl);
        ++inUse;
    }
    return *program;
}
