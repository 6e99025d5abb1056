#pragma once

#include <qopengl.h>

#include <string>

#include "shaders/OwnedGlName.h"

class QOpenGLFunctions_3_3_Core;

// One shader stage, created with the object and compiled from a source file in
// the compiled-in resources. Move-only: a moved-from stage owns nothing (id
// 0). Needs the GL context of its function table current.
class Shader {
public:
    // `name` is the file name inside the resource folder of the shader sources.
    Shader(GLenum type, const std::string& name, QOpenGLFunctions_3_3_Core& gl);

    Shader(Shader&&) noexcept = default;
    Shader& operator=(Shader&&) noexcept = default;

    // A missing source or a compile error is a broken build of the library,
    // not something a caller can recover from: both end the process.
    void compileShader();
    // Deletes the stage before the object ends; id 0 afterwards.
    void deleteShader();

    GLuint getId() const;

private:
    OwnedGlName object;
    std::string name;
};
