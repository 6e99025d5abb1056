#pragma once

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>

#include <stdexcept>

#include "api/SharedApplication.h"
#include "widgets/SurfaceFormat.h"

// A current GL context of the canvases' format on an off-screen surface, for
// tests that drive GL objects without a window. Current from construction to
// destruction; throws std::runtime_error when no such context can be had.
class GlTestContext {
public:
    GlTestContext() {
        context.setFormat(utils_defaultSurfaceFormat(0));
        if (!context.create()) {
            throw std::runtime_error("no OpenGL context of the default surface format");
        }
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface)) {
            throw std::runtime_error("the OpenGL context cannot be made current");
        }
        functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(&context);
        if (functions == nullptr || !functions->initializeOpenGLFunctions()) {
            throw std::runtime_error("the OpenGL 3.3 core function table cannot be resolved");
        }
    }

    ~GlTestContext() { context.doneCurrent(); }

    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    QOpenGLFunctions_3_3_Core& gl() { return *functions; }

private:
    // First: the surface and the context need the application to exist.
    QApplication& application = utils_sharedApplication();
    QOpenGLContext context;
    QOffscreenSurface surface;
    QOpenGLFunctions_3_3_Core* functions = nullptr;  // owned by the context
};
