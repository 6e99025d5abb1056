// Include guard, not #pragma once: the build tree also reaches this header as
// a copy under <vexmira/...>, and both spellings must name one header.
#ifndef VEXMIRA_PLOTTER_H
#define VEXMIRA_PLOTTER_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlotterSettings.h"

// The one entry point of the library: a window of subplots arranged in a grid.
// Every plot and settings call acts on the active subplot. All calls must come
// from the thread that created the first Plotter of the process.
class Plotter {
public:
    explicit Plotter(std::optional<PlotterArgs> args = std::nullopt);
    ~Plotter();

    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    // Creates the subplot at (row, col), or re-places an existing one with the
    // new span, and makes it active.
    void addSubplot(int row, int col, int rowSpan, int colSpan);
    void setActiveSubplot(int row, int col);

    // Appends a linked subplot (a band sharing the x axis) below the active
    // subplot's bands. Its height is a proportion of the plotting height, taken
    // from the top band.
    void addLinkedSubplot(double heightProportion);
    // Sets the height proportions of all bands of the active subplot, top first.
    void resizeLinkedSubplots(std::vector<double> heights);

    // Shows the window and runs the event loop until it is closed; afterwards
    // the plotter holds a fresh, empty window again.
    void start();

    // Renders the subplot at (row, col) and returns its pixels.
    FrameBufferData _grabFrameBuffer(int row, int col);

    // Reads open, high, low, close and optional dates from a CSV file with a
    // header naming "Open", "High", "Low", "Close" and optionally "Date".
    CandleDataCSV _readDataFromCSV(const std::string& path) const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

#endif  // VEXMIRA_PLOTTER_H
