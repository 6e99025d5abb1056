#pragma once

#include <QWidget>
#include <glm/vec4.hpp>
#include <memory>

#include "api/Configs.h"

class CentralOpenGlWidget;
class LinkedSubplot;
class QLabel;
class VerticalLabel;

// One cell of the plotter's grid: the OpenGL canvas with a title above, an x
// label below and a y label on the y axis's side. The labels stay hidden
// until their texts are set. Holds this subplot's own configuration.
class PlotWrapperWidget : public QWidget {
    Q_OBJECT

public:
    PlotWrapperWidget(QWidget* parent, Configs configs);
    ~PlotWrapperWidget() override;

    void setBackgroundColor(glm::vec4 color);

    // A band index as callers give it: negative counts from the bottom band
    // (-1 the last). Ends the process for a negative index beyond the first band.
    int accountForNegativeIdx(int idx) const;
    // The band at a caller's index; ends the process when there is none.
    std::unique_ptr<LinkedSubplot>& linkedSubplot(int idx) const;

    CentralOpenGlWidget* canvas = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* xLabel = nullptr;
    VerticalLabel* yLabel = nullptr;
    QWidget* topSpacer = nullptr;
    QWidget* bottomSpacer = nullptr;
    Configs configs;
    glm::vec4 backgroundColor{};

private:
    int numLinkedSubplots() const;
};
