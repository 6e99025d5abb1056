#pragma once

#include <QPoint>
#include <optional>
#include <string>

// What lies under the mouse on one canvas and which read-outs show it:
// written by the canvas's input handlers and frames, read by its overlay.
// Every value is defined before the first event arrives.
struct CanvasReadOut {
    // The last position an event reported, in logical pixels.
    QPoint mouse;
    // Set by the first enter or move, cleared when the mouse leaves.
    bool mouseInCanvas = false;
    // The band under the mouse, counted from the top; -1 over none.
    int hoveredBand = -1;
    // Of the plotting width (0 to 1 across its columns, not clamped) and of
    // the hovered band's height (0 at its bottom).
    double xProportion = 0.0;
    double yProportion = 0.0;
    // Over a band without a view the last values stay, as outside every band.
    double xValue = 0.0;
    double yValue = 0.0;
    int dataIndex = 0;
    std::string xLabel;
    bool popupVisible = true;
    bool crosshairVisible = false;
    // Which of the hovered band's plots the value popup reads, counting up
    // with Control+S; the popup wraps it round its plots.
    int popupPlotCycle = 1;
    // The data index another linked canvas's mouse is at, or none.
    std::optional<double> followedIndex;

    bool overPlotColumns() const { return xProportion >= 0.0 && xProportion < 1.0; }  // false for NaN too
};
