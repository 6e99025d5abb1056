#pragma once

#include <QHash>
#include <QList>
#include <QOpenGLWidget>
#include <QPoint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "api/BackendSettings.h"
#include "overlays/LegendItems.h"

class Configs;
class QOpenGLFunctions_3_3_Core;
class QTimer;
class RenderManager;

// The OpenGL canvas of one subplot. Paints a frame whenever Qt asks for one:
// runs the queued GL work, then lets the render manager draw. Frames come on
// demand; the repaint timer runs only in short animation windows.
class CentralOpenGlWidget : public QOpenGLWidget {
    Q_OBJECT

public:
    CentralOpenGlWidget(QWidget* parent, Configs& configs);
    ~CentralOpenGlWidget() override;

    // Logical size of the window this canvas sits in.
    QSize getMainwindowSize() const;

    // Queues a new legend for the band at linkedSubplotIdx (an existing band,
    // counted from the top) for the next frame. The settings are converted
    // now; their colours must be valid.
    void setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings);

    // Null until the canvas has been shown once and its GL set up.
    std::unique_ptr<RenderManager> renderManager;
    Configs& configs;
    QWidget* mainWindow;
    BackendCrosshairSettings crosshairSettings;
    BackendHoverValueSettings hoverValueSettings;
    BackendDrawLineSettings drawLineSettings;
    QOpenGLFunctions_3_3_Core* glFunctions = nullptr;

    // Interaction state, written by the input handlers and read while painting.
    // Every value is defined before the first event arrives.
    QPoint lastCursorPos;
    bool lastCursorPosValid = false;
    QTimer* updateTimer;
    QPoint mousePos;
    double yValueUnderMouse = 0.0;
    double xValueUnderMouse = 0.0;
    int dataIndexUnderMouse = 0;
    int hoveredSubplotIdx = -1;
    std::string xLabelUnderMouse;
    double xMouseProportion = 0.0;
    double yMouseProportion = 0.0;
    int pressedSubplotIdx = -1;
    int drawClickCount = 0;
    bool hoverPopupVisible = true;
    bool crosshairVisible = false;
    int popupPlotCycle = 1;
    // GL work queued for the next frame, when the context is current and the
    // render manager exists. First in, first out.
    std::deque<std::function<void()>> pendingGlCalls;
    bool leftMousePressed = false;
    bool rightMousePressed = false;
    QHash<int, bool> keyStates;
    QList<int> motionKeys;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void runPendingGlCalls();
    // Continuous motion is applied once per frame, so its speed follows the
    // frame rate rather than the rate of input events.
    void applyDragStep();
    void applyKeyStep();
};
