#pragma once

#include <QImage>
#include <QSize>

class PlotWrapperWidget;

// Renders a subplot window, canvas and labels, into an image of logicalSize
// logical pixels at scale image pixels per logical pixel. The canvas draws
// through its ordinary frame, so the image shows what the window would; the
// window returns to its own size and density afterwards. The size and scale
// have been checked: positive, and the image within what GL can render.
QImage utils_renderSubplotImage(PlotWrapperWidget& window, QSize logicalSize, double scale);

// The longest image side, in pixels, the GL driver of the window's canvas can
// render; 0 when the canvas has no GL.
int utils_maxSubplotImageSide(PlotWrapperWidget& window);
