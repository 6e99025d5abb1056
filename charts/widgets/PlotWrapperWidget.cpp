#include "widgets/PlotWrapperWidget.h"

#include <QGridLayout>

#include "api/ColorUtils.h"
#include "widgets/CentralOpenGlWidget.h"

PlotWrapperWidget::PlotWrapperWidget(QWidget* parent, Configs configs)
    : QWidget(parent), configs(std::move(configs)) {
    setBackgroundColor(this->configs.backgroundColor);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    canvas = new CentralOpenGlWidget(this, this->configs);
    canvas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(canvas, 1, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);

    show();
}

PlotWrapperWidget::~PlotWrapperWidget() {
    // The canvas refers to this window's configuration, so it goes first.
    delete canvas;
}

void PlotWrapperWidget::setBackgroundColor(glm::vec4 color) {
    backgroundColor = color;
    setStyleSheet(utils_glmBackgroundColorToQtStylesheet(color));
}
