/*
 * Checks that a shader program is linked once and then shared, at two levels. The first suite
 * takes each kind in turn and requests it twice from a bare registry. The second test drives a
 * whole Plotter with two bands until the canvas uses every kind, then adds more of the same and
 * expects the count to stay put.
 */
#include "shaders/ProgramRegistry.h"

#include <QOpenGLFunctions_3_3_Core>

#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <string>
#include <vector>

#include "scene/LinkedSubplot.h"
#include "shaders/ProgramSources.h"
#include "support/GlTestContext.h"
#include "support/PlotterWidgets.h"

namespace {

// Every kind that has sources, which every kind must have.
std::vector<ProgramKind> allKinds() {
    std::vector<ProgramKind> kinds;
    // Reading the kinds from the source table means that a new entry there gets its own test
    // without a change here.
    for (const ProgramSources& sources : kProgramSources) {
        kinds.push_back(sources.kind);
    }
    return kinds;
}

class ProgramKindTest : public testing::TestWithParam<ProgramKind> {
protected:
    // Declared before gl because gl is initialised from it.
    GlTestContext context;
    QOpenGLFunctions_3_3_Core& gl = context.gl();
};

TEST_P(ProgramKindTest, LinksOnFirstRequestAndIsSharedAfterwards) {
    ProgramRegistry programs(gl);
    Program& first = programs.get(GetParam());
    Program& second = programs.get(GetParam());

    // Compares addresses: the second request must return the very same object, not an equal one.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(programs.kindsInUse(), 1);
    // Binding makes the program current, which is how its OpenGL name is obtained for the link
    // query below.
    first.bind();
    GLint current = 0;
    gl.glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    ASSERT_NE(current, 0);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(static_cast<GLuint>(current), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgramKindTest, testing::ValuesIn(allKinds()),
                         [](const testing::TestParamInfo<ProgramKind>& info) {
                             return "Kind" + std::to_string(static_cast<int>(info.param));
                         });

void drawLine(LinkedSubplot& band, double x0, double x1) {
    // Goes through the band's own drawing calls, in the order of a mouse gesture: start at (x0,
    // 100), move to (x1, 102), end.
    band.startLineDraw(x0, 100.0, {1.0, {0.9f, 0.2f, 0.2f, 1.0f}});
    band.mouseMoveLineDrawA(x1, 102.0);
    band.endLineDraw();
}

// Two bands with every kind of plot, legends and drawn lines: each program
// is compiled once for the canvas, and more of the same compile nothing.
TEST(CanvasPrograms, EachKindIsCompiledOnceHoweverManyObjectsDrawIt) {
    const std::vector<float> open(300, 100.0f), high(300, 103.0f), low(300, 98.0f), close(300, 101.0f);
    const std::vector<float> volume(300, 5.0f);
    const std::vector<int> markerX{10, 20, 30};
    const std::vector<float> markerY{99.0f, 100.0f, 101.0f};
    Plotter plotter;
    // Creates band 1, which has to exist before the bars and the area are sent to that index.
    plotter.addLinkedSubplot(0.3);
    // Lives outside the lambda because plots pile up over the calls: the legend needs 5 labels
    // after the first call and 10 after the second.
    std::size_t labelledPlots = 0;
    const auto addEverything = [&] {
        plotter.candlestick(open, high, low, close);
        plotter.candlestick(open, high, low, close, CandlestickSettings{.mode = 4});
        plotter.line(close);
        plotter.line(close, LineSettings{.simpleLine = true});
        plotter.scatter(markerX, markerY);
        plotter.bar(volume, BarSettings{}, 1);
        plotter.area(volume, AreaSettings{}, 1);
        labelledPlots += 5;  // the candlesticks, lines and markers of the top band
        plotter.setLegend(std::vector<std::string>(labelledPlots, "Plot"));
        plotter._grabFrameBuffer(0, 0);  // the legend is built with the next frame
        for (const auto& band : firstRenderManager().bands()) {
            drawLine(*band, 0.1, 0.5);
            drawLine(*band, 0.2, 0.6);
        }
        // Renders the lines drawn since the previous frame, so that their program is in use before
        // the count is read.
        plotter._grabFrameBuffer(0, 0);
    };

    addEverything();
    // A reference, so the later check reads the same registry after more plots and a third band
    // were added.
    const ProgramRegistry& programs = firstRenderManager().programs();
    EXPECT_EQ(programs.kindsInUse(), static_cast<int>(kProgramKindCount));

    addEverything();
    plotter.addLinkedSubplot(0.2);
    plotter._grabFrameBuffer(0, 0);
    EXPECT_EQ(programs.kindsInUse(), static_cast<int>(kProgramKindCount));
}

}  // namespace
