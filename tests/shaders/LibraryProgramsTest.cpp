/*
 * Compiles and links the shader programs listed in a table, one test per row, in a real OpenGL
 * context. A row names the source file of each stage; the test first looks for those files in the
 * Qt resources, then builds a Program from them and asks OpenGL itself whether the result is
 * linked. What the setup prints is captured and attached to the failure messages.
 */
#include "shaders/Program.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GlTestContext.h"

namespace {

// Every program the library builds. A program whose shader files have not
// been added to the library's resources yet is skipped, so each one is
// checked from the day its sources land.
struct LibraryProgram {
    // Becomes the end of the test's name, so it must be unique and contain only letters, digits or
    // underscores.
    const char* label;
    std::string vertexShaderName;
    std::string fragmentShaderName;
    std::string geometryShaderName;  // empty: no geometry stage
};

// Rows share stage files: line_fragment.shader serves four programs, so one edit can break several
// tests. A file name must match its resource exactly, because a wrong one skips the row and does
// not fail it.
const LibraryProgram kLibraryPrograms[] = {
    {"Axes", "axes_vertex.shader", "axes_fragment.shader", ""},
    {"AxesTicks", "axes_tick_vertex.shader", "axes_fragment.shader", ""},
    {"Font", "font_vertex.shader", "font_fragment.shader", ""},
    {"LineThick", "thick_line_vertex.shader", "line_fragment.shader", ""},
    {"LineThin", "line_vertex.shader", "line_fragment.shader", ""},
    {"AreaFill", "line_vertex.shader", "line_fragment.shader", "area_fill_geometry.shader"},
    {"BandFill", "band_fill_vertex.shader", "line_fragment.shader", "band_fill_geometry.shader"},
    {"CandlestickBodiesAndWicks", "candlestick_vertex.shader", "candlestick_fragment.shader", ""},
    {"CandlestickThickLine", "candle_line_vertex.shader", "candlestick_fragment.shader", ""},
    {"Bar", "bar_vertex.shader", "bar_fragment.shader", ""},
    {"Scatterplot", "scatterplot_vertex.shader", "scatterplot_fragment.shader", ""},
    {"Legend", "legend_vertex.shader", "legend_fragment.shader", ""},
    {"LegendText", "legend_text_vertex.shader", "font_fragment.shader", ""},
    {"DrawnLines", "simple_line_vertex.shader", "simple_line_fragment.shader", "simple_line_geomtry.shader"},
};

class LibraryProgramTest : public testing::TestWithParam<LibraryProgram> {
protected:
    // Must stay above gl, whose initialiser calls into it; members are initialised in the order of
    // declaration.
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_P(LibraryProgramTest, CompilesAndLinks) {
    const LibraryProgram& p = GetParam();
    for (const std::string& name : {p.vertexShaderName, p.fragmentShaderName, p.geometryShaderName}) {
        if (!name.empty() && !QFile::exists(QString::fromStdString(":/shaders/charts/shaders/shader_code/" + name))) {
            // The skip also returns from the test body, so no Program is built from missing
            // sources.
            GTEST_SKIP() << name << " is not in the library's resources yet";
        }
    }
    Program program(p.vertexShaderName, p.fragmentShaderName, p.geometryShaderName, gl);

    testing::internal::CaptureStdout();
    program.setupAndBindProgram();
    const std::string linkReport = testing::internal::GetCapturedStdout();

    // Only a linked program is left current.
    GLint current = 0;
    gl.glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // Stops the test here, because asking for the link status of program 0 would be an OpenGL
    // error.
    ASSERT_NE(current, 0) << linkReport;
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(static_cast<GLuint>(current), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE) << linkReport;
}

INSTANTIATE_TEST_SUITE_P(Programs, LibraryProgramTest, testing::ValuesIn(kLibraryPrograms),
                         [](const testing::TestParamInfo<LibraryProgram>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
