/*
 * Builds one grid cell around a canvas and serves two kinds of callers: those that set its labels
 * and those that look up bands. The constructor creates every label hidden and places it around
 * the canvas. The label setters all end in setLabel, which reads colours from the window's own
 * configs and re-applies the stored background. Band lookups go through the canvas's render
 * manager, first turning a negative index into one counted from the top.
 */
#include "widgets/PlotWrapperWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <cstdlib>
#include <glm/vec3.hpp>
#include <iostream>

#include "settings/ColorUtils.h"
#include "axes/FontFile.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/ElidingLabel.h"
#include "widgets/FontWeights.h"
#include "widgets/VerticalLabel.h"

namespace {

// A label without its own colour is drawn at this part of the fallback's opacity.
constexpr float kFallbackAlpha = 175.0f;

}  // namespace

// The parameter has the member's name and is moved from in the initialiser list, so the body has
// to say this->configs; the bare name would read the emptied parameter.
PlotWrapperWidget::PlotWrapperWidget(QWidget* parent, Configs configs)
    : QWidget(parent), configs(std::move(configs)) {
    setBackgroundColor(this->configs.backgroundColor);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    canvas = new CentralOpenGlWidget(this, this->configs);
    canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    for (QLabel** label : {&titleLabel, &xLabel}) {
        *label = new ElidingLabel(this);
        (*label)->hide();
        (*label)->setAlignment(Qt::AlignHCenter);
        (*label)->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    const bool yAxisOnRight = this->configs.plotOptions.yAxisOnRight;
    yLabel = new VerticalLabel(QString(), this, yAxisOnRight);
    yLabel->hide();
    yLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    topSpacer = new QWidget(this);
    bottomSpacer = new QWidget(this);

    // The y label takes column 2 or column 0 beside the canvas in column 1, and the spacers fill
    // the same column above and below it. Only the middle row and column stretch, so extra room
    // goes to the canvas.
    const int sideColumn = yAxisOnRight ? 2 : 0;
    layout->addWidget(topSpacer, 0, sideColumn);
    layout->addWidget(titleLabel, 0, 1);
    layout->addWidget(yLabel, 1, sideColumn);
    layout->addWidget(canvas, 1, 1);
    layout->addWidget(bottomSpacer, 2, sideColumn);
    layout->addWidget(xLabel, 2, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);

    show();
}

PlotWrapperWidget::~PlotWrapperWidget() {
    // The canvas refers to this window's configuration, so it goes first.
    delete canvas;
}

// The colour is kept as well as applied, because setLabel needs it again to rebuild the window's
// sheet.
void PlotWrapperWidget::setBackgroundColor(glm::vec4 color) {
    backgroundColor = color;
    setStyleSheet(utils_glmBackgroundColorToQtStylesheet(color));
}

// Counts 0 while the canvas has no render manager, so until then every band lookup ends the
// process.
int PlotWrapperWidget::numLinkedSubplots() const {
    return canvas->renderManager() ? static_cast<int>(canvas->renderManager()->bands().size()) : 0;
}

// With 3 bands, -1 gives 2 and -3 gives 0, while -4 ends the process. An index of 0 or more comes
// back unchecked against the count; linkedSubplot makes that check.
int PlotWrapperWidget::accountForNegativeIdx(int idx) const {
    if (idx >= 0) {
        return idx;
    }
    const int n = numLinkedSubplots();
    if (idx + n >= 0) {
        return idx + n;
    }
    std::cerr << "The negative index " << idx << "is bigger than the number of subplots: " << n << std::endl;
    std::exit(1);
}

const std::unique_ptr<LinkedSubplot>& PlotWrapperWidget::linkedSubplot(int idx) const {
    const int i = accountForNegativeIdx(idx);
    const int n = numLinkedSubplots();
    // The index cannot be negative here, so this upper bound is the only check left before the
    // cast to an unsigned type.
    if (i < n) {
        return canvas->renderManager()->bands()[static_cast<std::size_t>(i)];
    }
    std::cerr << "CRITICAL ERROR: The `linkedSubplotIdx`: " << i << " is larger than the number of plots: " << n
              << std::endl;
    std::exit(1);
}

void PlotWrapperWidget::setTitle(const std::string& text, const TitleLabelSettings& settings) {
    setLabel(text, settings, titleLabel, configs.xAxisSettings.fontColor);
}

void PlotWrapperWidget::setXLabel(const std::string& text, const AxisLabelSettings& settings) {
    setLabel(text, settings, xLabel, configs.xAxisSettings.fontColor);
}

void PlotWrapperWidget::setYLabel(const std::string& text, const AxisLabelSettings& settings) {
    setLabel(text, settings, yLabel, configs.yAxisSettings.fontColor);
}

// The font is looked up before the label is touched, so an invalid one throws and leaves the label
// as it was. An empty text still makes the label visible.
void PlotWrapperWidget::setLabel(const std::string& text, const LabelSettingsBase& settings, QLabel* label,
                                 glm::vec4 fallbackColor) {
    QFont font = utils_getQtFont(settings.font);
    font.setWeight(utils_stringToQtFontWeight(QString::fromStdString(settings.fontWeight)));
    font.setPointSize(settings.fontSize);
    label->setFont(font);
    label->setVisible(true);
    label->setText(QString::fromStdString(text));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setStyleSheet(glmTextColorToStylesheet(settings.color, fallbackColor));
    // Re-applying the window's sheet re-polishes the new label under it.
    setBackgroundColor(backgroundColor);
}

QString PlotWrapperWidget::glmTextColorToStylesheet(const std::optional<std::vector<float>>& color,
                                                    glm::vec4 fallbackColor) {
    // A set colour has all four components scaled by 255. The fallback scales only red, green and
    // blue that way: an alpha of 0.8 becomes 0.8 * 175 = 140 rather than 204.
    const glm::vec4 scaled = color ? utils_colorToGlmVec(*color) * 255.0f
                                   : glm::vec4(glm::vec3(fallbackColor) * 255.0f, fallbackColor.a * kFallbackAlpha);
    return QStringLiteral("color: %1").arg(utils_qtRgba(scaled));
}
