#include "widgets/SurfaceFormat.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& reason) {
    throw std::runtime_error("OpenGL 3.3 core profile is not available: " + reason +
                             ". The plotter needs it to draw.");
}

}  // namespace

QSurfaceFormat utils_defaultSurfaceFormat(int msaaSamples) {
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSwapInterval(1);
    format.setSamples(msaaSamples);
    return format;
}

void utils_checkOpenGlSupport(const QSurfaceFormat& format) {
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create()) {
        fail("no OpenGL context could be created");
    }
    const QSurfaceFormat actual = context.format();
    if (actual.version() < format.version() || actual.profile() != QSurfaceFormat::CoreProfile) {
        fail("the driver offers OpenGL " + std::to_string(actual.majorVersion()) + "." +
             std::to_string(actual.minorVersion()) +
             (actual.profile() == QSurfaceFormat::CoreProfile ? " core" : " without the core profile"));
    }
    QOffscreenSurface surface;
    surface.setFormat(actual);
    surface.create();
    if (!context.makeCurrent(&surface)) {
        fail("the context cannot be made current");
    }
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&context);
    const bool resolved = functions != nullptr && functions->initializeOpenGLFunctions();
    context.doneCurrent();
    if (!resolved) {
        fail("its function table cannot be resolved");
    }
}
