#include "shaders/Program.h"

#include <QOpenGLFunctions_3_3_Core>

#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>
#include <utility>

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
}

GLint Program::uniformLocation(const std::string& name) { return gl.glGetUniformLocation(id, name.c_str()); }

void Program::setUniform1i(const std::string& name, int value) { gl.glUniform1i(uniformLocation(name), value); }

void Program::setUniform1f(const std::string& name, float value) { gl.glUniform1f(uniformLocation(name), value); }

void Program::setUniform2f(const std::string& name, glm::vec2 value) {
    gl.glUniform2f(uniformLocation(name), value.x, value.y);
}

void Program::setUniform3f(const std::string& name, glm::vec3 value) {
    gl.glUniform3f(uniformLocation(name), value.x, value.y, value.z);
}

void Program::setUniform4f(const std::string& name, glm::vec4 value) {
    gl.glUniform4f(uniformLocation(name), value.x, value.y, value.z, value.w);
}

void Program::setUniformMatrix4fc(const std::string& name, glm::mat4 value) {
    // glm stores matrices column-major, as GL expects them untransposed.
    gl.glUniformMatrix4fv(uniformLocation(name), 1, GL_FALSE, glm::value_ptr(value));
}
