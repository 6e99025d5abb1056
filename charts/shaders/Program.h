#pragma once

#include <qopengl.h>

#include <glm/glm.hpp>
#include <string>

class QOpenGLFunctions_3_3_Core;

// A linked GLSL program of a vertex, a fragment and optionally a geometry stage
// from the compiled-in shader sources. Needs the GL context of its function
// table current.
class Program {
public:
    Program(std::string vertexShaderName, std::string fragmentShaderName, std::string geometryShaderName,
            QOpenGLFunctions_3_3_Core& gl);
    Program(std::string vertexShaderName, std::string fragmentShaderName, QOpenGLFunctions_3_3_Core& gl);
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Leaves the program current when it links. A link failure is reported on
    // standard output and drawing goes on without it, so one bad program does
    // not take the whole window down.
    void setupAndBindProgram();
    void bind();
    void unBind();
    void teardownProgram();

    // Each setter writes to the program that is current in GL: bind first.
    // A name the program lacks is ignored.
    void setUniform1i(const std::string& name, int value);
    void setUniform1f(const std::string& name, float value);
    void setUniform2f(const std::string& name, glm::vec2 value);
    void setUniform3f(const std::string& name, glm::vec3 value);
    void setUniform4f(const std::string& name, glm::vec4 value);
    void setUniformMatrix4fc(const std::string& name, glm::mat4 value);

private:
    GLint uniformLocation(const std::string& name);

    GLuint id = 0;
    std::string vertexShaderName;
    std::string fragmentShaderName;
    std::string geometryShaderName;  // empty: no geometry stage
    QOpenGLFunctions_3_3_Core& gl;
};
