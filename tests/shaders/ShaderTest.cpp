/*
 * Follows a Shader through its life: construction creates the GL object, compileShader compiles
 * the source from the resources, and deleteShader releases it. The tests query GL by the shader's
 * id to see each step take effect. Failures to open or compile a file end the process, so they are
 * checked separately as death tests.
 */
#include "shaders/Shader.h"

#include <gtest/gtest.h>

#include "support/GlTestContext.h"

namespace {

class ShaderTest : public testing::Test {
protected:
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_F(ShaderTest, CompilesItsStageFromTheResources) {
    Shader shader(GL_GEOMETRY_SHADER, "test_geometry.shader", gl);
    shader.compileShader();

    ASSERT_TRUE(gl.glIsShader(shader.getId()));
    GLint type = 0;
    gl.glGetShaderiv(shader.getId(), GL_SHADER_TYPE, &type);
    EXPECT_EQ(type, GL_GEOMETRY_SHADER);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader.getId(), GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_TRUE);
}

TEST_F(ShaderTest, ConstructionCreatesTheStageBeforeItIsCompiled) {
    const Shader shader(GL_FRAGMENT_SHADER, "test_fragment.shader", gl);

    ASSERT_TRUE(gl.glIsShader(shader.getId()));
    GLint type = 0;
    gl.glGetShaderiv(shader.getId(), GL_SHADER_TYPE, &type);
    EXPECT_EQ(type, GL_FRAGMENT_SHADER);
    // Starts as GL_TRUE, so the expected GL_FALSE can only come from GL's answer.
    GLint compiled = GL_TRUE;
    gl.glGetShaderiv(shader.getId(), GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_FALSE);
}

TEST_F(ShaderTest, DeletingTwiceDeletesTheObjectOnce) {
    Shader shader(GL_VERTEX_SHADER, "test_vertex.shader", gl);
    shader.compileShader();
    // Kept because getId returns 0 once the shader is deleted.
    const GLuint formerId = shader.getId();

    shader.deleteShader();
    shader.deleteShader();

    EXPECT_EQ(shader.getId(), 0u);
    EXPECT_FALSE(gl.glIsShader(formerId));
    // Deleting a name that no longer exists would raise GL_INVALID_VALUE.
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A file that must fail and the regular expression its error output must match, hence the escaped
// dots and brackets.
struct FatalShaderCase {
    const char* label;
    GLenum type;
    const char* file;
    const char* messagePattern;
};

class ShaderDeathTest : public ShaderTest, public testing::WithParamInterface<FatalShaderCase> {};

TEST_P(ShaderDeathTest, EndsTheProcessWithItsMessage) {
    const FatalShaderCase& c = GetParam();
    Shader shader(c.type, c.file, gl);
    // The call runs in a child process, so its exit does not end the test run; both exit code 1
    // and the message on standard error are required.
    EXPECT_EXIT(shader.compileShader(), testing::ExitedWithCode(1), c.messagePattern);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderDeathTest,
    testing::Values(FatalShaderCase{"MissingFile", GL_VERTEX_SHADER, "test_misspelt_vertex.shader",
                                    "CRITICAL ERROR: Failed to open shader from QFile \\(qrc\\)\\.\n"},
                    // The compiler's log follows the message on the same line.
                    FatalShaderCase{"SyntaxError", GL_FRAGMENT_SHADER, "test_syntax_error_fragment.shader",
                                    "CRITICAL ERROR: shader test_syntax_error_fragment\\.shadercompilation "
                                    "failed\\. [^\n]*error[^\n]*\n"}),
    [](const testing::TestParamInfo<FatalShaderCase>& info) { return std::string(info.param.label); });

}  // namespace
