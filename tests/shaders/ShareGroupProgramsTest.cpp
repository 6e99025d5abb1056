#include "shaders/ShareGroupPrograms.h"

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "api/SharedApplication.h"
#include "shaders/ProgramRegistry.h"
#include "shaders/ShareGroupState.h"
#include "widgets/SurfaceFormat.h"

namespace {

// A context of the canvases' format, sharing with another one or in a group
// of its own, current on an off-screen surface while a test uses it.
class SharingContext {
public:
    explicit SharingContext(QOpenGLContext* shareWith = nullptr) {
        context->setFormat(utils_defaultSurfaceFormat(0));
        context->setShareContext(shareWith);
        if (!context->create()) {
            throw std::runtime_error("no OpenGL context of the default surface format");
        }
        surface.setFormat(context->format());
        surface.create();
    }
    ~SharingContext() {
        if (context) {
            context->doneCurrent();
        }
    }

    QOpenGLContext* get() { return context.get(); }
    QOpenGLFunctions_3_3_Core& makeCurrent() {
        context->makeCurrent(&surface);
        auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context.get());
        functions->initializeOpenGLFunctions();
        return *functions;
    }
    // The context goes; its group with it when it was the group's last.
    void destroy() {
        context->doneCurrent();
        context.reset();
    }

private:
    QApplication& application = utils_sharedApplication();
    std::unique_ptr<QOpenGLContext> context = std::make_unique<QOpenGLContext>();
    QOffscreenSurface surface;
};

struct Marker {};

// How two requests for a group's state relate, by how their contexts do.
struct StateCase {
    const char* label;
    bool secondShares;    // the second context shares with the first
    bool sameContext;     // both requests come from the first context
    bool withoutContext;  // both requests name no context
    bool sameState;
};

class ShareGroupStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(ShareGroupStateTest, OneStatePerShareGroup) {
    const StateCase& c = GetParam();
    SharingContext first;
    SharingContext second(c.secondShares ? first.get() : nullptr);
    QOpenGLContext* a = c.withoutContext ? nullptr : first.get();
    QOpenGLContext* b = c.withoutContext ? nullptr : (c.sameContext ? first.get() : second.get());

    const auto stateOfA = utils_shareGroupState<Marker>(a);
    const auto stateOfB = utils_shareGroupState<Marker>(b);

    EXPECT_EQ(stateOfA == stateOfB, c.sameState);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ShareGroupStateTest,
                         testing::Values(StateCase{"SameContext", false, true, false, true},
                                         StateCase{"SharingContexts", true, false, false, true},
                                         StateCase{"SeparateGroups", false, false, false, false},
                                         StateCase{"NoContext", false, false, true, false}),
                         [](const testing::TestParamInfo<StateCase>& info) { return info.param.label; });

TEST(ShareGroupState, IsForgottenWithTheGroupsLastContext) {
    SharingContext first;
    auto second = std::make_unique<SharingContext>(first.get());
    std::weak_ptr<Marker> state = utils_shareGroupState<Marker>(first.get());

    second->destroy();
    EXPECT_FALSE(state.expired()) << "the group still has a context";

    first.destroy();
    // Qt may leave deleting the group to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(state.expired()) << "the group's last context is gone";
}

// Canvases of one group, one after the other: the first links the program,
// later ones use it as it is, after the first one's context is gone too.
TEST(ShareGroupPrograms, ACanvasAfterTheFirstOfItsGroupLinksNothing) {
    SharingContext keeper;  // holds the group, as the application's shared context does
    auto first = std::make_unique<SharingContext>(keeper.get());
    QOpenGLFunctions_3_3_Core* gl = &first->makeCurrent();
    const std::shared_ptr<ShareGroupPrograms> group = ShareGroupPrograms::of(first->get());
    const int linkedBefore = group->linkedCount();
    GLint firstName = 0;
    {
        ProgramRegistry programs(*gl);
        programs.get(ProgramKind::CandleBodies).bind();
        gl->glGetIntegerv(GL_CURRENT_PROGRAM, &firstName);
        gl->glUseProgram(0);
    }
    first->destroy();
    EXPECT_EQ(group->linkedCount(), linkedBefore + 1);

    SharingContext later(keeper.get());
    gl = &later.makeCurrent();
    ProgramRegistry programs(*gl);
    programs.get(ProgramKind::CandleBodies).bind();
    GLint laterName = 0;
    gl->glGetIntegerv(GL_CURRENT_PROGRAM, &laterName);
    GLint linked = GL_FALSE;
    gl->glGetProgramiv(static_cast<GLuint>(laterName), GL_LINK_STATUS, &linked);

    EXPECT_EQ(group->linkedCount(), linkedBefore + 1);
    EXPECT_EQ(laterName, firstName);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_EQ(programs.kindsInUse(), 1);
    gl->glUseProgram(0);
}

}  // namespace
