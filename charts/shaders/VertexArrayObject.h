#pragma once

#include <qopengl.h>

#include "shaders/OwnedGlName.h"

class QOpenGLFunctions_3_3_Core;

// Owns one vertex array object from construction to destruction. Move-only: a
// moved-from object owns nothing (getVAO() is 0). Needs the GL context of its
// function table current at both ends.
class VertexArrayObject {
public:
    explicit VertexArrayObject(QOpenGLFunctions_3_3_Core& gl);

    VertexArrayObject(VertexArrayObject&&) noexcept = default;
    VertexArrayObject& operator=(VertexArrayObject&&) noexcept = default;

    // While bound, the owner's buffer and attribute calls are recorded in
    // this object, so its layout is set up by binding it first.
    void bind();
    void unBind();
    GLuint getVAO() const;

private:
    OwnedGlName name;
};
