#include "shaders/Program.h"

#include <QOpenGLFunctions_3_3_Core>

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>
#include <utility>
#include <vector>

#include "shaders/Shader.h"

Program::Program(std::string vertexShaderName, std::string fragmentShaderName, std::string geometryShaderName,
                 QOpenGLFunctions_3_3_Core& gl)
    : vertexShaderName(std::move(vertexShaderName)),
      fragmentShaderName(std::move(fragmentShaderName)),
      geometryShaderName(std::move(geometryShaderName)),
      gl(gl) {}

Program::Program(std::string vertexShaderName, std::string fragmentShaderName, QOpenGLFunctions_3_3_Core& gl)
    : Program(std::move(vertexShaderName), std::move(fragmentShaderName), std::string(), gl) {}

Program::~Program() { teardownProgram(); }

void Program::setupAndBindProgram() {
    Shader vertexShader(GL_VERTEX_SHADER, vertexShaderName, gl);
    Shader fragmentShader(GL_FRAGMENT_SHADER, fragmentShaderName, gl);
    vertexShader.compileShader();
    fragmentShader.compileShader();

    id = gl.glCreateProgram();
    gl.glAttachShader(id, vertexShader.getId());
    gl.glAttachShader(id, fragmentShader.getId());
    if (geometryShaderName.empty()) {
        gl.glLinkProgram(id);
    } else {
        Shader geometryShader(GL_GEOMETRY_SHADER, geometryShaderName, gl);
        geometryShader.compileShader();
        gl.glAttachShader(id, geometryShader.getId());
        gl.glLinkProgram(id);
        geometryShader.deleteShader();
    }
    // Attached shaders are only flagged for deletion; the program releases
    // them together with itself.
    vertexShader.deleteShader();
    fragmentShader.deleteShader();

    GLint linked = GL_FALSE;
    gl.glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        storeUniformLocations();
        bind();
        return;
    }
    std::array<GLchar, 512> log{};
    gl.glGetProgramInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
    std::cout << "ERROR IN PROGRAM LINKING: " << log.data() << std::endl;
}

void Program::bind() { gl.glUseProgram(id); }

void Program::unBind() { gl.glUseProgram(0); }

void Program::teardownProgram() {
    // Once deleted, the name may be handed out again to another program.
    if (id != 0) {
        gl.glDeleteProgram(id);
        id = 0;
    }
    uniformLocations.clear();
}

void Program::storeUniformLocations() {
    uniformLocations.clear();
    GLint count = 0;
    GLint longestName = 0;
    gl.glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    gl.glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longestName);
    std::vector<GLchar> name(static_cast<std::size_t>(std::max(longestName, 1)));
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(id, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                              name.data());
        std::string uniform(name.data(), static_cast<std::size_t>(length));
        // An array is listed by its first element; it is set by its plain name.
        if (uniform.ends_with("[0]")) {
            uniform.resize(uniform.size() - 3);
        }
        uniformLocations.emplace(uniform, gl.glGetUniformLocation(id, uniform.c_str()));
    }
}

GLint Program::uniformLocation(std::string_view name) const {
    // Location -1 makes GL ignore the value, as it does for any unknown name.
    const auto found = uniformLocations.find(name);
    return found == uniformLocations.end() ? -1 : found->second;
}

void Program::setUniform1i(std::string_view name, int value) { gl.glUniform1i(uniformLocation(name), value); }

void Program::setUniform1f(std::string_view name, float value) { gl.glUniform1f(uniformLocation(name), value); }

void Program::setUniform2f(std::string_view name, glm::vec2 value) {
    gl.glUniform2f(uniformLocation(name), value.x, value.y);
}

void Program::setUniform3f(std::string_view name, glm::vec3 value) {
    gl.glUniform3f(uniformLocation(name), value.x, value.y, value.z);
}

void Program::setUniform4f(std::string_view name, glm::vec4 value) {
    gl.glUniform4f(uniformLocation(name), value.x, value.y, value.z, value.w);
}

void Program::setUniformMatrix4fc(std::string_view name, glm::mat4 value) {
    // glm stores matrices column-major, as GL expects them untransposed.
    gl.glUniformMatrix4fv(uniformLocation(name), 1, GL_FALSE, glm::value_ptr(value));
}
