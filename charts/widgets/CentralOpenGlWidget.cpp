#include "widgets/CentralOpenGlWidget.h"

#include <QCursor>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

#include "api/Configs.h"
#include "scene/RenderManager.h"

namespace {

constexpr int kFrameIntervalMs = 16;
constexpr int kStartupAnimationMs = 500;
// Cursor travel a right drag may apply in one frame: a stalled frame must not
// turn into one huge zoom.
constexpr double kMaxRightDragPerFrame = 145.0;

bool anyHeld(const QHash<int, bool>& keys, std::initializer_list<int> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](int code) { return keys.value(code); });
}

}  // namespace

CentralOpenGlWidget::CentralOpenGlWidget(QWidget* parent, Configs& configs)
    : QOpenGLWidget(parent),
      configs(configs),
      mainWindow(parent),
      crosshairSettings(configs.crosshairSettings),
      hoverValueSettings(configs.hoverValueSettings),
      drawLineSettings(configs.drawLineSettings),
      updateTimer(new QTimer(this)) {
    for (int key : {Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_Q, Qt::Key_E, Qt::Key_Z, Qt::Key_C, Qt::Key_M,
                    Qt::Key_Shift}) {
        keyStates.insert(key, false);
    }
    for (QChar letter : QStringLiteral("QWEASDZXC")) {
        motionKeys.append(letter.unicode());  // Qt's letter key codes are their upper-case characters
    }
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking, true);
    connect(updateTimer, &QTimer::timeout, this, [this] { update(); });
}

CentralOpenGlWidget::~CentralOpenGlWidget() {
    // GL objects belong to this canvas's context; with several canvases any
    // other context may be current at this point.
    makeCurrent();
    renderManager.reset();
    doneCurrent();
}

QSize CentralOpenGlWidget::getMainwindowSize() const { return mainWindow->size(); }

void CentralOpenGlWidget::setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings) {
    const BackendLegendSettings converted = configs.convertBackendLegendSettings(std::move(settings));
    pendingGlCalls.push_back([this, entries = std::move(entries), converted, linkedSubplotIdx] {
        renderManager->linkedSubplots[static_cast<std::size_t>(linkedSubplotIdx)]->setLegend(entries, converted);
    });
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
    renderManager = std::make_unique<RenderManager>(*this, configs, *glFunctions);

    updateTimer->start(kFrameIntervalMs);
    QTimer::singleShot(kStartupAnimationMs, this, [this] { updateTimer->stop(); });
}

void CentralOpenGlWidget::resizeGL(int w, int h) {
    if (renderManager == nullptr) {
        return;
    }
    const double ratio = devicePixelRatio();
    const int width = static_cast<int>(std::round(w * ratio));
    const int height = static_cast<int>(std::round(h * ratio));
    renderManager->updateWindowSize(width, height);
    glFunctions->glViewport(0, 0, width, height);
}

void CentralOpenGlWidget::runPendingGlCalls() {
    // Calls queued while draining run in the same drain. Each call leaves the
    // queue before it runs, so one that fails is reported once, not retried
    // every frame.
    while (!pendingGlCalls.empty()) {
        const std::function<void()> call = std::move(pendingGlCalls.front());
        pendingGlCalls.pop_front();
        try {
            call();
        } catch (const std::exception& e) {
            std::cerr << "Queued drawing call failed: " << e.what() << std::endl;
        }
    }
}

void CentralOpenGlWidget::applyDragStep() {
    if (!leftMousePressed && !rightMousePressed) {
        return;
    }
    const QPoint cursor = QCursor::pos();
    if (!lastCursorPosValid) {
        lastCursorPos = cursor;  // the first frame of a drag only takes its bearings
        lastCursorPosValid = true;
    }
    double dx = cursor.x() - lastCursorPos.x();
    double dy = cursor.y() - lastCursorPos.y();
    lastCursorPos = cursor;
    if (!leftMousePressed) {
        const double length = std::hypot(dx, dy);
        if (length > kMaxRightDragPerFrame) {
            dx *= kMaxRightDragPerFrame / length;
            dy *= kMaxRightDragPerFrame / length;
        }
    }
    const auto& bands = renderManager->linkedSubplots;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const bool alsoY = configs.yAxesLinked || static_cast<int>(i) == pressedSubplotIdx;
        if (leftMousePressed) {
            bands[i]->camera.leftMouseMove(dx, dy, alsoY);
        } else {
            bands[i]->camera.rightMouseMove(dx, dy, alsoY);
        }
    }
}

void CentralOpenGlWidget::applyKeyStep() {
    const auto& bands = renderManager->linkedSubplots;
    const bool hovering = hoveredSubplotIdx >= 0 && hoveredSubplotIdx < static_cast<int>(bands.size());
    if (hovering && anyHeld(keyStates, {Qt::Key_W, Qt::Key_S, Qt::Key_Q, Qt::Key_E})) {
        bands[static_cast<std::size_t>(hoveredSubplotIdx)]->camera.processKeyboardPressY(keyStates);
    }
    if (anyHeld(keyStates, {Qt::Key_A, Qt::Key_D, Qt::Key_Z, Qt::Key_C})) {
        for (const auto& band : bands) {
            band->camera.processKeyboardPressX(keyStates);
        }
    }
}

void CentralOpenGlWidget::paintGL() {
    if (renderManager == nullptr) {
        return;
    }
    runPendingGlCalls();
    // Qt cannot carry an exception through its event loop: a failing frame is
    // reported and skipped, never allowed to end the process.
    try {
        applyDragStep();
        applyKeyStep();
        renderManager->paint();
    } catch (const std::exception& e) {
        std::cerr << "Frame skipped: " << e.what() << std::endl;
    }
}
