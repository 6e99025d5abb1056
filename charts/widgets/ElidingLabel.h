#pragma once

#include <QLabel>

// A one-line label (the title and the x label) that never asks for more room
// than the screen offers: a text wider than the label ends in an ellipsis,
// and a huge font is clipped to a bounded height. text() stays the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
