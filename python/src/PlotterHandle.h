#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <vexmira/Plotter.h>

#include "ArrayArguments.h"

namespace vexmira_python {

namespace py = pybind11;

// A Plotter as Python sees it. The library only views the arrays and date
// vectors a plot is given; this handle owns them until the plots that use them
// are gone. It also checks, before calling the library, every argument the
// library would answer by ending the process.
class PlotterHandle {
public:
    explicit PlotterHandle(const PlotterArgs& args);
    ~PlotterHandle();

    PlotterHandle(const PlotterHandle&) = delete;
    PlotterHandle& operator=(const PlotterHandle&) = delete;

    void addSubplot(int row, int col, int rowSpan, int colSpan);
    void setActiveSubplot(int row, int col);
    void addLinkedSubplot(double heightProportion);
    void resizeLinkedSubplots(const std::vector<double>& heights);

    void line(py::handle y, py::handle dates, std::optional<LineSettings> settings, int linkedSubplotIdx);
    void bar(py::handle y, py::handle dates, std::optional<BarSettings> settings, int linkedSubplotIdx);
    // Returns the plot's number among the fed plots, as Plotter::area does.
    int area(py::handle y, py::handle dates, std::optional<AreaSettings> settings, int linkedSubplotIdx);
    void candlestick(py::handle open, py::handle high, py::handle low, py::handle close, py::handle dates,
                     std::optional<CandlestickSettings> settings, int linkedSubplotIdx);
    void scatter(py::handle x, py::handle y, std::optional<ScatterSettings> settings, int linkedSubplotIdx);

    // kind: "sma", "ema", "wma", "bollinger", "rsi", "macd", "vwap" or "atr".
    int indicator(const std::string& kind, std::optional<IndicatorSettings> settings, int sourcePlotIdx,
                  int linkedSubplotIdx);
    py::array_t<double> indicatorValues(int id, int output);

    // Any thread: the values are copied with the GIL held, then queued
    // without it, so feeding threads and the window's loop run side by side.
    void appendPoints(const py::sequence& plots, py::handle dates, py::handle markers, int row, int col);
    void updateNewestPoint(const py::sequence& plots, py::handle markers, int row, int col);

    void setXAxisSettings(const XAxisSettings& settings, std::optional<int> linkedSubplotIdx);
    void setYAxisSettings(const YAxisSettings& settings, std::optional<int> linkedSubplotIdx);
    void setCameraSettings(const CameraSettings& settings, std::optional<int> linkedSubplotIdx);
    void setXLimits(py::handle min, py::handle max);
    void setYLimits(std::optional<double> min, std::optional<double> max, std::optional<int> linkedSubplotIdx);
    void pinYAxis(bool pin, std::optional<int> linkedSubplotIdx);
    void linkYAxis(bool link);
    void setBackgroundColor(py::handle color);
    void setCrosshairSettings(const CrosshairSettings& settings);
    void setHoverValueSettings(const HoverValueSettings& settings);
    void setDrawLineSettings(const DrawLineSettings& settings);
    void setXLabel(const std::string& text, std::optional<AxisLabelSettings> settings);
    void setYLabel(const std::string& text, std::optional<AxisLabelSettings> settings);
    void setTitle(const std::string& text, std::optional<TitleLabelSettings> settings);
    void setLegend(const py::sequence& entries, std::optional<LegendSettings> settings, int linkedSubplotIdx);

    // A point of a drawing is an x (index, string date or datetime64) and a price.
    int addPriceLine(double price, const PriceLineSettings& settings, int linkedSubplotIdx);
    int addTrendLine(py::handle fromX, double fromPrice, py::handle toX, double toPrice,
                     const DrawLineSettings& settings, int linkedSubplotIdx);
    int addNote(py::handle x, double price, const std::string& text, const NoteSettings& settings,
                int linkedSubplotIdx);
    void removeDrawing(int id);
    void clearDrawings();
    std::string saveDrawings(int row, int col);
    void loadDrawings(const std::string& json, int row, int col);

    // Runs the window's event loop without the GIL. Afterwards the plots are
    // gone, and with them everything held for them. Ctrl+C (a Python signal
    // handler that raises) closes the window and raises here.
    void start();
    // The chart's QWidget as an address, for PyQt6's sip to wrap (see
    // Plotter::widget): it stays valid while this handle and the host live.
    std::uintptr_t widgetAddress();
    void linkX(PlotterHandle& other, int row, int col, int otherRow, int otherCol);
    void unlinkX(int row, int col);
    // (height, width, 4) uint8 RGBA, rows top to bottom.
    py::array_t<std::uint8_t> grab(int row, int col);
    void save(const std::string& path, int row, int col, std::optional<int> width, std::optional<int> height,
              double scale);
    // (open, high, low, close, dates): float32 arrays and a list of str.
    py::tuple readCsv(const std::string& path) const;

    // The arrays held for the current plots, in the order they were given.
    py::list heldArrays() const;

private:
    using SubplotKey = std::pair<int, int>;

    // Refuses a band index beyond the active subplot's bands.
    void checkBandIndex(int linkedSubplotIdx) const;
    void checkBandIndex(std::optional<int> linkedSubplotIdx) const;
    void hold(const py::array& array);
    void hold(DatesArgument dates);
    void forgetPlots();
    // The steps of a call that plots y with optional dates: its arguments
    // checked and converted, plot(y, n, dates) called, the arrays held.
    template <typename Plot>
    void plotSeries(py::handle y, py::handle dates, int linkedSubplotIdx, Plot plot);

    // Declared before the plotter, so they are destroyed after it: the plots
    // never outlive the memory they view.
    std::vector<py::object> arrays;
    std::deque<DatesArgument> dates;
    // The library's band count per subplot, mirrored.
    std::map<SubplotKey, int> bandCounts;
    SubplotKey activeKey{0, 0};
    std::unique_ptr<Plotter> plotter;
};

}  // namespace vexmira_python
