#pragma once

#include <qopengl.h>

#include <string>

class QOpenGLFunctions_3_3_Core;

// One shader stage, compiled from a source file in the compiled-in resources.
// Needs the GL context of its function table current.
class Shader {
public:
    // `name` is the file name inside the resource folder of the shader sources.
    Shader(GLenum type, const std::string& name, QOpenGLFunctions_3_3_Core& gl);
    virtual ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // A missing source or a compile error is a broken build of the library,
    // not something a caller can recover from: both end the process.
    void compileShader();
    void deleteShader();

    GLuint getId() const;

private:
    QOpenGLFunctions_3_3_Core& gl;
    GLuint id = 0;
    std::string name;
    GLenum type;
};
