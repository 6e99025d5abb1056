#include "shaders/Shader.h"

#include <QFile>
#include <QOpenGLFunctions_3_3_Core>
#include <QTextStream>

#include <array>
#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* kShaderFolder = ":/shaders/charts/shaders/shader_code/";

[[noreturn]] void exitWithMessage(const std::string& message) {
    std::cerr << message << std::endl;
    std::exit(1);
}

std::string readShaderSource(const std::string& name) {
    QFile file(QString::fromStdString(kShaderFolder + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        exitWithMessage("CRITICAL ERROR: Failed to open shader from QFile (qrc).");
    }
    return QTextStream(&file).readAll().toUtf8().toStdString();
}

}  // namespace

Shader::Shader(GLenum type, const std::string& name, QOpenGLFunctions_3_3_Core& gl) : gl(gl), name(name), type(type) {}

Shader::~Shader() { deleteShader(); }

void Shader::compileShader() {
    const std::string source = readShaderSource(name);
    const GLchar* text = source.c_str();
    id = gl.glCreateShader(type);
    gl.glShaderSource(id, 1, &text, nullptr);
    gl.glCompileShader(id);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(id, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return;
    }
    std::array<GLchar, 512> log{};
    gl.glGetShaderInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
    exitWithMessage("CRITICAL ERROR: shader " + name + "compilation failed. " + log.data());
}

void Shader::deleteShader() {
    // Once deleted, the name may be handed out again to another object.
    if (id != 0) {
        gl.glDeleteShader(id);
        id = 0;
    }
}

GLuint Shader::getId() const { return id; }
