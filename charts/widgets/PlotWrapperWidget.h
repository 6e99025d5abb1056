#pragma once

#include <QWidget>
#include <QString>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/Configs.h"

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

    // Show a label with its text and look. An unset colour takes the axis
    // font colour (the x axis's for the title and x label) at 175/255 of its
    // opacity, so the labels read quieter than the data. The settings are
    // checked by the public calls: an unknown weight or a colour out of range
    // here ends the process, an invalid font throws std::invalid_argument
    // before the label changes.
    void setTitle(const std::string& text, const TitleLabelSettings& settings);
    void setXLabel(const std::string& text, const AxisLabelSettings& settings);
    void setYLabel(const std::string& text, const AxisLabelSettings& settings);

    // "color: rgba(R, G, B, A)" in 0-255 units of the colour, or of the
    // fallback with its alpha scaled to 175.
    static QString glmTextColorToStylesheet(const std::optional<std::vector<float>>& color, glm::vec4 fallbackColor);

    // A band index as callers give it: negative counts from the bottom band
    // (-1 the last). Ends the process for a negative index beyond the first band.
    int accountForNegativeIdx(int idx) const;
    // The band at a caller's index; ends the process when there is none.
    const std::unique_ptr<LinkedSubplot>& linkedSubplot(int idx) const;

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
    void setLabel(const std::string& text, const LabelSettingsBase& settings, QLabel* label, glm::vec4 fallbackColor);
};
