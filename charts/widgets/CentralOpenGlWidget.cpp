#include "widgets/CentralOpenGlWidget.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <cmath>
#include <exception>
#include <iostream>

#include "api/Configs.h"
#include "scene/RenderManager.h"

CentralOpenGlWidget::CentralOpenGlWidget(QWidget* parent, Configs& configs)
    : QOpenGLWidget(parent), configs(configs) {}

CentralOpenGlWidget::~CentralOpenGlWidget() {
    // GL objects belong to this canvas's context; with several canvases any
    // other context may be current at this point.
    makeCurrent();
    renderManager.reset();
    doneCurrent();
}

void CentralOpenGlWidget::initializeGL() {
    // The plotter checked at construction that 3.3 core is available; should
    // the table still be missing, the canvas stays blank instead of crashing.
    glFunctions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context());
    if (glFunctions == nullptr || !glFunctions->initializeOpenGLFunctions()) {
        glFunctions = nullptr;
        renderManager.reset();
        std::cerr << "OpenGL 3.3 core functions are not available; the canvas stays blank." << std::endl;
        return;
    }
    renderManager = std::make_unique<RenderManager>(configs, *glFunctions);
}

void CentralOpenGlWidget::resizeGL(int w, int h) {
    if (glFunctions == nullptr) {
        return;
    }
    const double ratio = devicePixelRatio();
    glFunctions->glViewport(0, 0, static_cast<int>(std::round(w * ratio)),
                            static_cast<int>(std::round(h * ratio)));
}

void CentralOpenGlWidget::paintGL() {
    if (renderManager == nullptr) {
        return;
    }
    // Qt cannot carry an exception through its event loop: a failing frame is
    // reported and skipped, never allowed to end the process.
    try {
        renderManager->paint();
    } catch (const std::exception& e) {
        std::cerr << "Frame skipped: " << e.what() << std::endl;
    }
}
