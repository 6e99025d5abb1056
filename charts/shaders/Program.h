#pragma once

#include <qopengl.h>

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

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
    void setUniform1i(std::string_view name, int value);
    void setUniform1f(std::string_view name, float value);
    void setUniform2f(std::string_view name, glm::vec2 value);
    void setUniform3f(std::string_view name, glm::vec3 value);
    void setUniform4f(std::string_view name, glm::vec4 value);
    void setUniformMatrix4fc(std::string_view name, glm::mat4 value);

private:
    // Looked up by name without building a string: uniforms are set many
    // times a frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using UniformLocations = std::unordered_map<std::string, GLint, NameHash, std::equal_to<>>;

    // Asked of GL once, right after linking: every active uniform's location.
    void storeUniformLocations();
    GLint uniformLocation(std::string_view name) const;

    GLuint id = 0;
    UniformLocations uniformLocations;
    std::string vertexShaderName;
    std::string fragmentShaderName;
    std::string geometryShaderName;  // empty: no geometry stage
    QOpenGLFunctions_3_3_Core& gl;
};
