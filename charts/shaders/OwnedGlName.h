#pragma once

#include <qopengl.h>

class QOpenGLFunctions_3_3_Core;

// The name of one GL object and the call that deletes it, owned by exactly
// one holder: a move hands the name over and leaves the source owning
// nothing, so the wrappers of the object kinds are move-only without writing
// the hand-over themselves. Needs the GL context of its function table current
// whenever it deletes.
class OwnedGlName {
public:
    using Delete = void (*)(QOpenGLFunctions_3_3_Core& gl, GLuint id);

    // id 0 (no context to generate one in) owns nothing and deletes nothing.
    OwnedGlName(QOpenGLFunctions_3_3_Core& gl, GLuint id, Delete deleteObject);
    ~OwnedGlName();

    OwnedGlName(OwnedGlName&& other) noexcept;
    // Deletes the object this one owned before taking over other's.
    OwnedGlName& operator=(OwnedGlName&& other) noexcept;
    OwnedGlName(const OwnedGlName&) = delete;
    OwnedGlName& operator=(const OwnedGlName&) = delete;

    GLuint id() const;
    QOpenGLFunctions_3_3_Core& gl() const;
    // Deletes the object now rather than with its holder. Once deleted, the
    // name may be handed out again to another object, so this one forgets it.
    void release();

private:
    QOpenGLFunctions_3_3_Core* functions;
    Delete deleteObject;
    GLuint name;
};
