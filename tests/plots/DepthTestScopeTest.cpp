#include "plots/DepthTestScope.h"

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QImage>

#include <array>
#include <memory>

#include "support/GlTestContext.h"

namespace {

constexpr int kSize = 8;

// Draws a rectangle in one colour, in normalized device coordinates, at depth 0.
class RectanglePainter {
public:
    explicit RectanglePainter(QOpenGLFunctions_3_3_Core& gl) : gl(gl) {
        const char* vertex =
            "#version 330 core\n"
            "uniform vec4 rect;\n"
            "void main() {\n"
            "  vec2 corner = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1))"
            "[gl_VertexID];\n"
            "  gl_Position = vec4(mix(rect.xy, rect.zw, corner), 0.0, 1.0);\n"
            "}\n";
        const char* fragment = "#version 330 core\nuniform vec4 color; out vec4 fragColor;\n"
                               "void main() { fragColor = color; }\n";
        program = gl.glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = gl.glCreateShader(type);
            gl.glShaderSource(shader, 1, &source, nullptr);
            gl.glCompileShader(shader);
            gl.glAttachShader(program, shader);
            gl.glDeleteShader(shader);
        }
        gl.glLinkProgram(program);
        gl.glGenVertexArrays(1, &vao);
    }

    ~RectanglePainter() {
        gl.glDeleteVertexArrays(1, &vao);
        gl.glDeleteProgram(program);
    }

    RectanglePainter(const RectanglePainter&) = delete;
    RectanglePainter& operator=(const RectanglePainter&) = delete;

    void draw(std::array<float, 4> rect, std::array<float, 4> color) {
        gl.glUseProgram(program);
        gl.glUniform4f(gl.glGetUniformLocation(program, "rect"), rect[0], rect[1], rect[2], rect[3]);
        gl.glUniform4f(gl.glGetUniformLocation(program, "color"), color[0], color[1], color[2], color[3]);
        gl.glBindVertexArray(vao);
        gl.glDrawArrays(GL_TRIANGLES, 0, 6);
        gl.glBindVertexArray(0);
    }

private:
    QOpenGLFunctions_3_3_Core& gl;
    GLuint program = 0;
    GLuint vao = 0;
};

constexpr std::array<float, 4> kWhole{-1.0f, -1.0f, 1.0f, 1.0f};
constexpr std::array<float, 4> kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr std::array<float, 4> kBlue{0.0f, 0.0f, 1.0f, 1.0f};

struct LayerCase {
    const char* name;
    bool frameStarted;   // the frame's clear was followed by startFrame
    int scopesBefore;    // empty scopes that took layers before the two plots
};

class DepthLayers : public testing::TestWithParam<LayerCase> {};

// Each plot lies over the plots drawn before it in the frame, and within one
// plot the first fragment at a pixel wins: a translucent shape drawn twice over
// itself blends once. So it goes with or without the frame's start, and once
// more scopes than there are layers have run.
TEST_P(DepthLayers, LaterPlotsLieOnTopAndAPlotCoversAPixelOnce) {
    const LayerCase& c = GetParam();
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
    QOpenGLFramebufferObject target(kSize, kSize, QOpenGLFramebufferObject::CombinedDepthStencil);
    target.bind();
    gl.glViewport(0, 0, kSize, kSize);
    gl.glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (c.frameStarted) {
        DepthTestScope::startFrame(gl);
    }
    RectanglePainter painter(gl);
    for (int i = 0; i < c.scopesBefore; ++i) {
        const DepthTestScope unused(gl);
    }
    {
        const DepthTestScope first(gl);
        painter.draw(kWhole, kRed);
    }
    {
        // The right half, translucent, twice: blended over red once.
        const DepthTestScope second(gl);
        gl.glEnable(GL_BLEND);
        gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        painter.draw({0.0f, -1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.5f});
        painter.draw({0.0f, -1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.5f});
        gl.glDisable(GL_BLEND);
    }
    {
        // The top left quarter, over both.
        const DepthTestScope third(gl);
        painter.draw({-1.0f, 0.0f, 0.0f, 1.0f}, kBlue);
    }
    DepthTestScope::endFrame(gl);
    const QImage image = target.toImage();
    target.release();

    std::array<GLfloat, 2> range{};
    gl.glGetFloatv(GL_DEPTH_RANGE, range.data());
    EXPECT_EQ(range[0], 0.0f);
    EXPECT_EQ(range[1], 1.0f);
    // QImage rows are top first.
    EXPECT_EQ(image.pixelColor(1, kSize - 2), QColor(255, 0, 0));   // bottom left: the first plot
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 0, 255));           // top left: the third
    const QColor blended = image.pixelColor(kSize - 2, kSize - 2);  // right: half blue over red, once
    EXPECT_NEAR(blended.red(), 128, 2);
    EXPECT_EQ(blended.green(), 0);
    EXPECT_NEAR(blended.blue(), 128, 2);
}

INSTANTIATE_TEST_SUITE_P(DepthTestScope, DepthLayers,
                         testing::Values(LayerCase{"frame_started", true, 0},
                                         LayerCase{"outside_a_frame", false, 0},
                                         LayerCase{"layers_used_up", true, 4094},
                                         LayerCase{"many_layers_after_the_start", true, 1000}),
                         [](const testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

}  // namespace
