/*
 * Turns the file name of a shader into a compiled GL stage. The constructor only creates the GL
 * object; compileShader then reads the source from the Qt resources, splices in the files its
 * include lines name and hands the text to GL. A file that does not open or a stage that does not
 * compile ends in exitWithMessage.
 */
#include "shaders/Shader.h"

#include <QFile>
#include <QOpenGLFunctions_3_3_Core>
#include <QTextStream>

#include <array>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

constexpr const char* kShaderFolder = ":/shaders/charts/shaders/shader_code/";

// std::exit does not unwind the stack, so the destructors of the callers' local objects do not
// run.
[[noreturn]] void exitWithMessage(const std::string& message) {
    std::cerr << message << std::endl;
    std::exit(1);
}

std::string readResource(const std::string& name) {
    QFile file(QString::fromStdString(kShaderFolder + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        exitWithMessage("CRITICAL ERROR: Failed to open shader from QFile (qrc).");
    }
    return QTextStream(&file).readAll().toUtf8().toStdString();
}

// GLSL has no includes: a line `#include "name"` is replaced by that file of
// the shader folder, so the code every plot shader shares (y_scale.glsl) is
// written once.
std::string readShaderSource(const std::string& name) {
    static constexpr std::string_view kInclude = "#include \"";
    std::istringstream lines(readResource(name));
    std::string source;
    std::string line;
    while (std::getline(lines, line)) {
        // For `#include "y_scale.glsl"` the prefix takes 10 characters and the closing quote is at
        // index 22, which leaves a name of 12. An empty name puts the quote at index 10, fails the
        // test below and is copied as it stands.
        const std::size_t end = line.rfind('"');
        if (line.starts_with(kInclude) && end > kInclude.size()) {
            // Included text is not scanned again, so an include line inside an included file would
            // reach GL unreplaced.
            source += readResource(line.substr(kInclude.size(), end - kInclude.size()));
        } else {
            source += line;
        }
        source += '\n';
    }
    return source;
}

void deleteShaderObject(QOpenGLFunctions_3_3_Core& gl, GLuint id) { gl.glDeleteShader(id); }

}  // namespace

Shader::Shader(GLenum type, const std::string& name, QOpenGLFunctions_3_3_Core& gl)
    : object(gl, gl.glCreateShader(type), deleteShaderObject), name(name) {}

void Shader::compileShader() {
    const std::string source = readShaderSource(name);
    const GLchar* text = source.c_str();
    QOpenGLFunctions_3_3_Core& gl = object.gl();
    const GLuint id = object.id();
    // GL copies the text during this call, so source need not outlive it; the null length means
    // the string ends at its terminator.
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

void Shader::deleteShader() { object.release(); }

GLuint Shader::getId() const { return object.id(); }
