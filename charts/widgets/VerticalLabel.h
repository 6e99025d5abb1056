#pragma once

#include <QLabel>

// A label whose text runs along the y axis: top to bottom on the right of the
// canvas, bottom to top on the left, so it always reads facing the plot. Like
// ElidingLabel it asks for no more room than the screen offers: a text longer
// than the label ends in an ellipsis, a huge font is clipped.
class VerticalLabel : public QLabel {
    Q_OBJECT

public:
    explicit VerticalLabel(const QString& text = {}, QWidget* parent = nullptr, bool yAxisOnRight = false);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool yAxisOnRight = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
