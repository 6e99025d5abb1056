/*
 * Binds a GLSL program in one context and sets its uniforms by name. The constructors that take
 * stage names only store them, and no GL program exists until setupAndBindProgram links one; the
 * constructor that takes a LinkedProgram can be bound at once. ownsProgram tells the two cases
 * apart and decides whether teardownProgram deletes the GL name or just drops the shared pointer.
 */
#include "shaders/Program.h"

#include <QOpenGLFunctions_3_3_Core>

#include <glm/gtc/type_ptr.hpp>
#include <utility>

Program::Program(std::string vertexShaderName, std::string fragmentShaderName, std::string geometryShaderName,
                 QOpenGLFunctions_3_3_Core& gl)
    : vertexShaderName(std::move(vertexShaderName)),
      fragmentShaderName(std::move(fragmentShaderName)),
      geometryShaderName(std::move(geometryShaderName)),
      gl(gl) {}

Program::Program(std::string vertexShaderName, std::string fragmentShaderName, QOpenGLFunctions_3_3_Core& gl)
    : Program(std::move(vertexShaderName), std::move(fragmentShaderName), std::string(), gl) {}

Program::Program(std::shared_ptr<const LinkedProgram> linked, QOpenGLFunctions_3_3_Core& gl)
    : linked(std::move(linked)), gl(gl) {}

Program::~Program() { teardownProgram(); }

void Program::setupAndBindProgram() {
    // A repeated call deletes the program of the previous one first, which would otherwise lose
    // its only owner.
    teardownProgram();
    linked = std::make_shared<const LinkedProgram>(
        utils_linkProgram(vertexShaderName, fragmentShaderName, geometryShaderName, gl));
    ownsProgram = true;
}

// Without a linked program this binds 0, the same as unBind.
void Program::bind() { gl.glUseProgram(linked ? linked->id : 0); }

void Program::unBind() { gl.glUseProgram(0); }

void Program::teardownProgram() {
    // Once deleted, the name may be handed out again to another program.
    if (ownsProgram && linked && linked->id != 0) {
        gl.glDeleteProgram(linked->id);
    }
    // Clearing both members makes a second teardown do nothing, such as the destructor's after an
    // explicit call.
    linked.reset();
    ownsProgram = false;
}

GLint Program::uniformLocation(std::string_view name) const { return linked ? linked->uniformLocation(name) : -1; }

void Program::setUniform1i(std::string_view name, int value) { gl.glUniform1i(uniformLocation(name), value); }

void Program::setUniform1f(std::string_view name, float value) { gl.glUniform1f(uniformLocation(name), value); }

void Program::setUniform1fv(std::string_view name, std::span<const float> values) {
    gl.glUniform1fv(uniformLocation(name), static_cast<GLsizei>(values.size()), values.data());
}

void Program::setUniform2f(std::string_view name, glm::vec2 value) {
    gl.glUniform2f(uniformLocation(name), value.x, value.y);
}

void Program::setUniform2fv(std::string_view name, std::span<const glm::vec2> values) {
    // front() of an empty span is undefined, hence the guard; setUniform1fv uses data(), which an
    // empty span allows.
    if (!values.empty()) {
        // The count is in vec2 elements, not floats: 3 values pass 3, and GL reads 6 floats.
        gl.glUniform2fv(uniformLocation(name), static_cast<GLsizei>(values.size()), glm::value_ptr(values.front()));
    }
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
