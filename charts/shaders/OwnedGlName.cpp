/*
 * Keeps a GL object from being deleted twice: name 0 marks an empty holder, and both release() and
 * a move leave 0 behind, so a later release does nothing.
 */
#include "shaders/OwnedGlName.h"

#include <utility>

OwnedGlName::OwnedGlName(QOpenGLFunctions_3_3_Core& gl, GLuint id, Delete deleteObject)
    : functions(&gl), deleteObject(deleteObject), name(id) {}

OwnedGlName::~OwnedGlName() { release(); }

OwnedGlName::OwnedGlName(OwnedGlName&& other) noexcept
    : functions(other.functions), deleteObject(other.deleteObject), name(std::exchange(other.name, 0)) {}

OwnedGlName& OwnedGlName::operator=(OwnedGlName&& other) noexcept {
    if (this != &other) {
        // Must run before the members are overwritten, as it deletes through the old function
        // table and call.
        release();
        functions = other.functions;
        deleteObject = other.deleteObject;
        name = std::exchange(other.name, 0);
    }
    return *this;
}

GLuint OwnedGlName::id() const { return name; }

QOpenGLFunctions_3_3_Core& OwnedGlName::gl() const { return *functions; }

void OwnedGlName::release() {
    if (name != 0) {
        deleteObject(*functions, name);
        name = 0;
    }
}
