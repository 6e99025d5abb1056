/*
 * Checks Program against GL's own state rather than against what the object says of itself. A test
 * builds a Program from shader file names, calls setupAndBindProgram, and then reads the result
 * back through the fixture's helpers. The current program of the context is the state they share:
 * it supplies the GL name to query, so the name has to be taken while the program is bound.
 * Parameterised suites vary the stages and the uniform setters, while single tests cover binding,
 * a failed link, teardown and unknown uniform names.
 */
#include "shaders/Program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <set>
#include <vector>

#include "support/GlTestContext.h"

namespace {

using testing::ElementsAreArray;
using testing::EndsWith;
using testing::StartsWith;

class ProgramTest : public testing::Test {
protected:
    // GL hands the name out as a signed integer; 0 means that no program is current.
    GLuint currentProgram() {
        GLint program = 0;
        gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        return static_cast<GLuint>(program);
    }

    std::vector<GLuint> attachedShaders(GLuint program) {
        // Room for eight names, cut down to the number GL reports: a program with a geometry stage
        // yields three.
        std::vector<GLuint> shaders(8);
        GLsizei count = 0;
        gl.glGetAttachedShaders(program, static_cast<GLsizei>(shaders.size()), &count, shaders.data());
        shaders.resize(static_cast<std::size_t>(count));
        return shaders;
    }

    // The values of every active uniform of the program, in GL's order.
    std::vector<float> uniformValues(GLuint program) {
        GLint count = 0;
        gl.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        std::vector<float> values;
        for (GLint i = 0; i < count; ++i) {
            GLchar name[64];
            GLint size = 0;
            GLenum type = 0;
            gl.glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
            // Zeroed because GL fills only as many floats as the uniform has. Each uniform then
            // adds sixteen values, a vec3 its three and thirteen zeros, so two snapshots of one
            // program can be compared element by element.
            GLfloat value[16] = {};
            // The location is looked up by name, as the index among the active uniforms need not
            // equal it.
            gl.glGetUniformfv(program, gl.glGetUniformLocation(program, name), value);
            values.insert(values.end(), std::begin(value), std::end(value));
        }
        return values;
    }

    // Test bodies end before the fixture is destroyed, so their Program locals go while this
    // context still exists.
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

// One combination of stages: the geometry file to pass, and the shader types GL must then list as
// attached.
struct StageCase {
    const char* label;
    const char* geometryShaderName;  // empty: no geometry stage
    std::set<GLint> stageTypes;
};

// Takes only the parameter interface, because ProgramTest already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class ProgramStagesTest : public ProgramTest, public testing::WithParamInterface<StageCase> {};

TEST_P(ProgramStagesTest, LinksIsCurrentAndLeavesItsStagesToTheProgram) {
    const StageCase& c = GetParam();
    Program program("test_vertex.shader", "test_fragment.shader", c.geometryShaderName, gl);
    program.setupAndBindProgram();

    const GLuint id = currentProgram();
    ASSERT_NE(id, 0u);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);

    // A set, since GL promises no order for the attached shaders.
    std::set<GLint> stageTypes;
    for (GLuint shader : attachedShaders(id)) {
        GLint type = 0;
        gl.glGetShaderiv(shader, GL_SHADER_TYPE, &type);
        stageTypes.insert(type);
        // Still attached, so only flagged: GL frees it with the program.
        GLint deleted = GL_FALSE;
        gl.glGetShaderiv(shader, GL_DELETE_STATUS, &deleted);
        EXPECT_EQ(deleted, GL_TRUE) << "shader stage " << type << " was not deleted";
    }
    EXPECT_EQ(stageTypes, c.stageTypes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramStagesTest,
    testing::Values(StageCase{"VertexFragment", "", {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}},
                    StageCase{"WithGeometry",
                              "test_geometry.shader",
                              {GL_VERTEX_SHADER, GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER}}),
    [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.label); });

TEST_F(ProgramTest, BindAndUnBindSwitchTheCurrentProgram) {
    Program program("test_vertex.shader", "test_fragment.shader", gl);
    program.setupAndBindProgram();
    // Has to be read before unBind, after which the query gives 0.
    const GLuint id = currentProgram();

    program.unBind();
    EXPECT_EQ(currentProgram(), 0u);
    program.bind();
    EXPECT_EQ(currentProgram(), id);
}

TEST_F(ProgramTest, LinkFailureIsReportedOnStandardOutputAndLeavesTheProgramUnbound) {
    // Made current first, so that the last check can tell an untouched binding from one that the
    // failed link reset to 0.
    Program working("test_vertex.shader", "test_fragment.shader", gl);
    working.setupAndBindProgram();
    const GLuint workingId = currentProgram();

    Program broken("test_vertex.shader", "test_unresolved_fragment.shader", gl);
    // Capturing starts after the working program is set up, so the output holds the broken
    // program's report alone.
    testing::internal::CaptureStdout();
    broken.setupAndBindProgram();
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_THAT(output, StartsWith("ERROR IN PROGRAM LINKING: "));
    // The prefix and the line break alone come to 27 characters; anything longer means that GL's
    // log was printed between them.
    EXPECT_GT(output.size(), std::string("ERROR IN PROGRAM LINKING: \n").size()) << "the link log is missing";
    EXPECT_THAT(output, EndsWith("\n"));
    EXPECT_EQ(currentProgram(), workingId);
}

TEST_F(ProgramTest, TeardownTwiceReleasesTheProgramAndItsShadersOnce) {
    // Built with a geometry stage so that teardown has three shaders to release, not two.
    Program program("test_vertex.shader", "test_fragment.shader", "test_geometry.shader", gl);
    program.setupAndBindProgram();
    const GLuint formerId = currentProgram();
    // GL can list the shaders only while the program exists, so their names are saved before
    // teardown.
    const std::vector<GLuint> formerShaders = attachedShaders(formerId);
    // A current program would only be flagged for deletion.
    program.unBind();

    program.teardownProgram();
    program.teardownProgram();

    EXPECT_FALSE(gl.glIsProgram(formerId));
    for (GLuint shader : formerShaders) {
        EXPECT_FALSE(gl.glIsShader(shader));
    }
    // Deleting a name that no longer exists would raise GL_INVALID_VALUE.
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One setter call and what GL must report afterwards. The expected values are floats for integer
// uniforms too, because glGetUniformfv converts: -3 is read back as -3.0f.
struct UniformCase {
    const char* label;
    const char* uniform;
    std::function<void(Program&, const char*)> set;
    std::vector<float> expected;
};

class ProgramUniformTest : public ProgramTest, public testing::WithParamInterface<UniformCase> {};

TEST_P(ProgramUniformTest, SetsTheUniformOfTheBoundProgram) {
    const UniformCase& c = GetParam();
    Program program("test_vertex.shader", "test_fragment.shader", gl);
    program.setupAndBindProgram();

    c.set(program, c.uniform);

    // Sixteen floats hold the largest case, the matrix. The resize below then keeps only the part
    // under test, three values for a vec3, as the matcher also compares lengths.
    std::vector<float> value(16);
    gl.glGetUniformfv(currentProgram(), gl.glGetUniformLocation(currentProgram(), c.uniform), value.data());
    value.resize(c.expected.size());
    EXPECT_THAT(value, ElementsAreArray(c.expected));
}

// Not symmetric, so a transposed upload would show; GL reports the matrix
// column by column, as glm stores it.
const glm::mat4 kTransform = glm::mat4(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f,
                                       13.0f, 14.0f, 15.0f, 16.0f);

// Each case stores a value unlike the 0 that GL gives a uniform without an initialiser. For the
// matrix the expected list begins 1, 2, 3, 4, the first column; a transposed upload would begin 1,
// 5, 9, 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramUniformTest,
    testing::Values(
        UniformCase{"Int", "mode", [](Program& p, const char* n) { p.setUniform1i(n, -3); }, {-3.0f}},
        UniformCase{"Float", "scale", [](Program& p, const char* n) { p.setUniform1f(n, 0.25f); }, {0.25f}},
        UniformCase{"Vec3",
                    "tint",
                    [](Program& p, const char* n) { p.setUniform3f(n, glm::vec3(0.1f, 0.2f, 0.3f)); },
                    {0.1f, 0.2f, 0.3f}},
        UniformCase{"Vec4",
                    "color",
                    [](Program& p, const char* n) { p.setUniform4f(n, glm::vec4(0.4f, 0.5f, 0.6f, 0.7f)); },
                    {0.4f, 0.5f, 0.6f, 0.7f}},
        UniformCase{"Mat4",
                    "transform",
                    [](Program& p, const char* n) { p.setUniformMatrix4fc(n, kTransform); },
                    std::vector<float>(glm::value_ptr(kTransform), glm::value_ptr(kTransform) + 16)}),
    [](const testing::TestParamInfo<UniformCase>& info) { return std::string(info.param.label); });

TEST_F(ProgramTest, UniformNamesTheProgramLacksAreIgnoredSilently) {
    Program program("test_vertex.shader", "test_fragment.shader", gl);
    program.setupAndBindProgram();
    // Taken before the calls, so that a value landing in some other uniform shows up as a
    // difference.
    const std::vector<float> before = uniformValues(currentProgram());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The setters get values of 1 and 2 rather than 0, which could match a uniform's initial value
    // and hide a stray write.
    program.setUniform1i("absent", 1);
    program.setUniform1f("absent", 1.0f);
    program.setUniform3f("absent", glm::vec3(1.0f));
    program.setUniform4f("absent", glm::vec4(1.0f));
    program.setUniformMatrix4fc("absent", glm::mat4(2.0f));
    // Both streams are joined, so a warning on either one fails the test.
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

    EXPECT_EQ(uniformValues(currentProgram()), before);
    EXPECT_EQ(gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(output, "");
}

}  // namespace
