#pragma once

#include <QOpenGLWidget>
#include <memory>

class Configs;
class QOpenGLFunctions_3_3_Core;
class RenderManager;

// The OpenGL canvas of one subplot: owns the render manager and paints a frame
// whenever Qt asks for one.
class CentralOpenGlWidget : public QOpenGLWidget {
    Q_OBJECT

public:
    CentralOpenGlWidget(QWidget* parent, Configs& configs);
    ~CentralOpenGlWidget() override;

    // Null until the canvas has been shown once and its GL set up.
    std::unique_ptr<RenderManager> renderManager;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    Configs& configs;
    QOpenGLFunctions_3_3_Core* glFunctions = nullptr;
};
