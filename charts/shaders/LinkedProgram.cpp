/*
 * Compiles the shader stages, links them into a program and records its uniform locations, so that
 * later lookups search a map instead of asking GL. The shader objects are needed only until the
 * link and are deleted before its status is checked. The locations are read only after a
 * successful link, so a failed program carries an empty map and every lookup in it gives -1.
 */
#include "shaders/LinkedProgram.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <iostream>
#include <vector>

#include "shaders/Shader.h"

namespace {

// Asked of GL once, right after linking: every active uniform's location.
LinkedProgram::UniformLocations activeUniformLocations(GLuint id, QOpenGLFunctions_3_3_Core& gl) {
    LinkedProgram::UniformLocations locations;
    GLint count = 0;
    GLint longestName = 0;
    gl.glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    gl.glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longestName);
    // The reported maximum includes the terminating null. It is 0 for a program without uniforms,
    // where one character keeps the buffer non-empty.
    std::vector<GLchar> name(static_cast<std::size_t>(std::max(longestName, 1)));
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(id, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                              name.data());
        // The returned length leaves out the terminating null, so it is exactly the name.
        std::string uniform(name.data(), static_cast<std::size_t>(length));
        // An array is listed by its first element; it is set by its plain name.
        if (uniform.ends_with("[0]")) {
            // For example, "weights[0]" is stored as "weights".
            uniform.resize(uniform.size() - 3);
        }
        // Members of a uniform block are listed too but have location -1, so they look the same as
        // a missing name.
        locations.emplace(uniform, gl.glGetUniformLocation(id, uniform.c_str()));
    }
    return locations;
}

}  // namespace

GLint LinkedProgram::uniformLocation(std::string_view name) const {
    const auto found = uniformLocations.find(name);
    return found == uniformLocations.end() ? -1 : found->second;
}

LinkedProgram utils_linkProgram(const std::string& vertexShaderName, const std::string& fragmentShaderName,
                                const std::string& geometryShaderName, QOpenGLFunctions_3_3_Core& gl) {
    Shader vertexShader(GL_VERTEX_SHADER, vertexShaderName, gl);
    Shader fragmentShader(GL_FRAGMENT_SHADER, fragmentShaderName, gl);
    vertexShader.compileShader();
    fragmentShader.compileShader();

    LinkedProgram program;
    program.id = gl.glCreateProgram();
    gl.glAttachShader(program.id, vertexShader.getId());
    gl.glAttachShader(program.id, fragmentShader.getId());
    if (geometryShaderName.empty()) {
        gl.glLinkProgram(program.id);
    } else {
        Shader geometryShader(GL_GEOMETRY_SHADER, geometryShaderName, gl);
        geometryShader.compileShader();
        // Must come before the link, which takes in only the stages attached at that moment.
        gl.glAttachShader(program.id, geometryShader.getId());
        gl.glLinkProgram(program.id);
        geometryShader.deleteShader();
    }
    // Attached shaders are only flagged for deletion; the program releases
    // them together with itself.
    vertexShader.deleteShader();
    fragmentShader.deleteShader();

    // Starts as false, so a status query that writes nothing counts as a failed link.
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        program.uniformLocations = activeUniformLocations(program.id, gl);
        gl.glUseProgram(program.id);
        return program;
    }
    // A longer log is cut to 511 characters and the terminator; zero-filling keeps the text
    // terminated even if GL writes nothing.
    std::array<GLchar, 512> log{};
    gl.glGetProgramInfoLog(program.id, static_cast<GLsizei>(log.size()), nullptr, log.data());
    std::cout << "ERROR IN PROGRAM LINKING: " << log.data() << std::endl;
    return program;
}
