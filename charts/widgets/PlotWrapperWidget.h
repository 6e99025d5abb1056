#pragma once

#include <QWidget>
#include <glm/vec4.hpp>

#include "api/Configs.h"

class CentralOpenGlWidget;

// One cell of the plotter's grid: holds its own copy of the configuration and
// the OpenGL canvas that draws the subplot.
class PlotWrapperWidget : public QWidget {
    Q_OBJECT

public:
    PlotWrapperWidget(QWidget* parent, Configs configs);
    ~PlotWrapperWidget() override;

    void setBackgroundColor(glm::vec4 color);

    CentralOpenGlWidget* canvas = nullptr;
    Configs configs;
    glm::vec4 backgroundColor{};
};
