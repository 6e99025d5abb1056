#pragma once

#include <QSize>

class QWidget;

// The most room a subplot's text label may ask for, along its text (length)
// and across it (thickness), in logical pixels: the screen's available width
// or height along the text, a quarter of the other across it. Whatever the
// text's length or font size, the label then elides or clips its text and the
// window never grows past the screen.
struct LabelRoom {
    int length;
    int thickness;
};

// For a label whose text runs horizontally (vertical = false) or along the
// y axis (vertical = true), on the screen the label is on.
LabelRoom utils_labelRoom(const QWidget& label, bool vertical);
