#pragma once

#include <qopengl.h>

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <span>
#include <string_view>

#include "shaders/LinkedProgram.h"

class QOpenGLFunctions_3_3_Core;

// A linked GLSL program of a vertex, a fragment and optionally a geometry stage
// from the compiled-in shader sources, used through one context's function
// table. Either links and owns its GL program, or uses one linked for the
// whole share group, which it leaves to its owner. Needs the GL context of its
// function table current.
class Program {
public:
    Program(std::string vertexShaderName, std::string fragmentShaderName, std::string geometryShaderName,
            QOpenGLFunctions_3_3_Core& gl);
    Program(std::string vertexShaderName, std::string fragmentShaderName, QOpenGLFunctions_3_3_Core& gl);
    // Uses a program linked in a context of the same share group as gl's.
    Program(std::shared_ptr<const LinkedProgram> linked, QOpenGLFunctions_3_3_Core& gl);
    ~Program();

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Links a program of its own and leaves it current when it links. A link
    // failure is reported on standard output and drawing goes on without it,
    // so one bad program does not take the whole window down.
    void setupAndBindProgram();
    void bind();
    void unBind();
    // Deletes the program it owns; one it uses is left to its owner.
    void teardownProgram();

    // Each setter writes to the program that is current in GL: bind first.
    // A name the program lacks is ignored.
    void setUniform1i(std::string_view name, int value);
    void setUniform1f(std::string_view name, float value);
    // A float array uniform from its first element on.
    void setUniform1fv(std::string_view name, std::span<const float> values);
    void setUniform2f(std::string_view name, glm::vec2 value);
    // The first values.size() elements of a vec2 array.
    void setUniform2fv(std::string_view name, std::span<const glm::vec2> values);
    void setUniform3f(std::string_view name, glm::vec3 value);
    void setUniform4f(std::string_view name, glm::vec4 value);
    void setUniformMatrix4fc(std::string_view name, glm::mat4 value);

private:
    GLint uniformLocation(std::string_view name) const;

    std::shared_ptr<const LinkedProgram> linked;
    bool ownsProgram = false;
    std::string vertexShaderName;
    std::string fragmentShaderName;
    std::string geometryShaderName;  // empty: no geometry stage
    QOpenGLFunctions_3_3_Core& gl;
};
