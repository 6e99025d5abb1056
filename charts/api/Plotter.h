// Include guard, not #pragma once: the build tree also reaches this header as
// a copy under <vexmira/...>, and both spellings must name one header.
#ifndef VEXMIRA_PLOTTER_H
#define VEXMIRA_PLOTTER_H

#include <memory>
#include <optional>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Export.h"
#include "PlotterSettings.h"

class QWidget;

// The one entry point of the library: a window of subplots arranged in a grid.
// Every plot and settings call acts on the active subplot. All calls but
// appendPoints and updateNewestPoint must come from the thread that created
// the first Plotter of the process (the GUI thread); those two may come from
// any thread, as long as the Plotter outlives them.
//
// Lifetime: a Plotter uses the caller's QApplication when there is one, and
// otherwise one of its own that lives until the process ends. It may outlive
// the caller's QApplication (a main that makes its QApplication after its
// Plotter, a scripting host tearing down): the window goes while the
// application is destroyed, and every later call except destruction throws
// std::runtime_error. A Plotter of static storage duration is destroyed at
// exit without crashing or hanging; prefer one that ends before main returns.
// Make a QApplication of your own in main, not as a static: Qt itself crashes
// destroying a static QApplication at exit once application fonts are
// registered, and the library registers its fonts.
//
// Errors: a refused call throws std::invalid_argument or std::runtime_error
// and changes nothing. A few inputs end the process with a message on standard
// error and exit status 1 instead, as noted at the calls: a band index beyond
// the bands (a negative one below the first band prints "The negative index
// <idx>is bigger than the number of subplots: <n>"), an invalid colour where
// noted, a scatter plot as a band's first plot. The glyph rasteriser failing
// on the library's own fonts (a damaged build, or memory exhausted) ends the
// process too, with a "CRITICAL ERROR: Freetype ..." message.
class VEXMIRA_EXPORT Plotter {
public:
    // Font sizes of every record lie in 1 to 500.
    explicit Plotter(std::optional<PlotterArgs> args = std::nullopt);
    // Deletes the window. Ends this plotter's own start() when called from
    // inside its loop; another plotter's start() runs on. Any thread may
    // destroy a Plotter and never waits: off the GUI thread the window is
    // handed to the GUI thread, which deletes it from its event loop or at its
    // next Plotter call. Plotted arrays must stay alive until then.
    ~Plotter();

    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    // Creates the subplot at (row, col), or re-places an existing one with the
    // new span, and makes it active. The grid has at most 100 rows and columns:
    // row + rowSpan and col + colSpan above 100 throw std::invalid_argument.
    void addSubplot(int row, int col, int rowSpan, int colSpan);
    void setActiveSubplot(int row, int col);

    // Appends a linked subplot (a band sharing the x axis) below the active
    // subplot's bands. Its height is a proportion of the plotting height, taken
    // from the top band.
    void addLinkedSubplot(double heightProportion);
    // Sets the height proportions of all bands of the active subplot, top first.
    void resizeLinkedSubplots(std::vector<double> heights);

    // Plots. Each adds one plot to a linked subplot (band) of the active
    // subplot: linkedSubplotIdx 0 is the top band, negative values count from
    // the bottom (-1 the last). All plots of a subplot share one x axis and so
    // one number of data points. The data is not copied: keep the arrays and
    // date vectors alive and unchanged while the plot exists, including while
    // start() runs. Temporary vectors and braced lists do not compile.

    void line(VectorRef<float> y, std::optional<XDates> dates,
              std::optional<LineSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void line(const float* y, size_t n, std::optional<XDates> dates,
              std::optional<LineSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void line(VectorRef<float> y, std::optional<LineSettings> settings = std::nullopt,
              int linkedSubplotIdx = 0);
    // Without dates: a bare std::nullopt would fit the dates and the settings
    // of the calls above alike.
    void line(VectorRef<float> y, std::nullopt_t, std::optional<LineSettings> settings = std::nullopt,
              int linkedSubplotIdx = 0) {
        line(y, std::move(settings), linkedSubplotIdx);
    }

    // A line with the area between it and a base (AreaSettings::base, else
    // the band's bottom edge) filled in its colour, translucent, under the
    // line. Takes the data forms of line and is checked, fed live (one y per
    // point), read out and tagged like a line; a non-finite value leaves a
    // gap in the line and its fill. Bad settings throw std::invalid_argument
    // and change nothing. Returns the plot's number among the subplot's line,
    // bar, candlestick and area plots, as appendPoints and indicator's
    // sourcePlotIdx count them (a plot added later to a band above it moves
    // it on by one).
    int area(VectorRef<float> y, std::optional<XDates> dates, std::optional<AreaSettings> settings = std::nullopt,
             int linkedSubplotIdx = 0);
    int area(const float* y, size_t n, std::optional<XDates> dates, std::optional<AreaSettings> settings = std::nullopt,
             int linkedSubplotIdx = 0);
    int area(VectorRef<float> y, std::optional<AreaSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    int area(VectorRef<float> y, std::nullopt_t, std::optional<AreaSettings> settings = std::nullopt,
             int linkedSubplotIdx = 0) {
        return area(y, std::move(settings), linkedSubplotIdx);
    }

    void bar(VectorRef<float> y, std::optional<XDates> dates,
             std::optional<BarSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void bar(const float* y, size_t n, std::optional<XDates> dates, std::optional<BarSettings> settings = std::nullopt,
             int linkedSubplotIdx = 0);
    void bar(VectorRef<float> y, std::optional<BarSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void bar(VectorRef<float> y, std::nullopt_t, std::optional<BarSettings> settings = std::nullopt,
             int linkedSubplotIdx = 0) {
        bar(y, std::move(settings), linkedSubplotIdx);
    }

    void candlestick(VectorRef<float> open, VectorRef<float> high, VectorRef<float> low,
                     VectorRef<float> close, VectorRef<std::string> dates,
                     std::optional<CandlestickSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void candlestick(VectorRef<float> open, VectorRef<float> high, VectorRef<float> low,
                     VectorRef<float> close, VectorRef<TimePoint> dates,
                     std::optional<CandlestickSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void candlestick(VectorRef<float> open, VectorRef<float> high, VectorRef<float> low,
                     VectorRef<float> close, std::optional<CandlestickSettings> settings = std::nullopt,
                     int linkedSubplotIdx = 0);
    void candlestick(const float* open, size_t nOpen, const float* high, size_t nHigh, const float* low, size_t nLow,
                     const float* close, size_t nClose, std::optional<XDates> dates,
                     std::optional<CandlestickSettings> settings = std::nullopt, int linkedSubplotIdx = 0);

    // Indicators computed by the library from a plot of the active subplot and
    // drawn in the band linkedSubplotIdx (an oscillator usually in a band of
    // its own), kept up to date by appendPoints and updateNewestPoint.
    // sourcePlotIdx numbers the subplot's line, bar, candlestick and area
    // plots as appendPoints does: every band's, top band first, in the order
    // they were added, the indicators' own plots not counted. A candlestick
    // source gives its close (with high and low for vwap and atr), a line,
    // bar or area its values.
    // IndicatorSettings says which fields each kind reads. Each output is a
    // line (macd's histogram bars), rsi has guide lines at 30 and 70, and the
    // band's legend and the value popup show them by name ("EMA 20"). Values
    // are computed in double; points of the warm-up and windows with a missing
    // (non-finite) value are not drawn. Returns the indicator's id in the
    // subplot. Bad settings, a missing or unsuitable source and a band index
    // beyond the bands throw std::invalid_argument and change nothing (a
    // negative band index below the first band ends the process, as for
    // every plot).
    int indicator(IndicatorKind kind, IndicatorSettings settings, int sourcePlotIdx = 0, int linkedSubplotIdx = 0);
    // What output `output` of indicator `id` of the active subplot draws, one
    // value per point, NaN where nothing is drawn. Outputs: bollinger 0 middle,
    // 1 upper, 2 lower; macd 0 line, 1 signal, 2 histogram; the others 0.
    // An unknown id or output throws std::invalid_argument.
    std::vector<double> indicatorValues(int id, int output = 0);

    // Live data. appendPoints adds points to every line, bar, candlestick and
    // area plot of the subplot at (row, col) together, every band included, so
    // all its plots keep one number of points on the shared x axis: one
    // LivePlotValues per plot, top band first, each band's in the order the
    // plots were added, each with the same number of points, and one date per
    // point of the x axis's kind when it has dates; time points must not
    // decrease, nor start before the axis's newest date (equal ones are fine).
    // updateNewestPoint replaces the newest point of every such plot (the
    // forming candle): one point per plot, no dates.
    // Scatter plots have markers, not one value per point: a call leaves them
    // as they are when it gives no markers, or takes one LiveMarkers per
    // scatter plot of the subplot, in the same order as the plots. appendPoints
    // adds each entry's markers (any number, none included) at indices of the
    // axis as the call's points leave it, history included; updateNewestPoint
    // replaces the markers on the newest point by the entry's, all at its index
    // (none removes them). A call of markers alone gives no plot entries and no
    // dates. The values are copied:
    // the first change copies the subplot's plotted arrays and dates into
    // storage the library owns, after which the caller's arrays are no longer
    // read. Both calls may come from any thread. They are checked at once (a
    // refused call throws std::invalid_argument, or std::runtime_error when
    // the subplot has no such plot, and changes nothing), queued, and applied
    // in order at the start of the subplot's next frame, a burst of calls as
    // one change; any GUI-thread call on the subplot applies them first.
    // While the view shows the newest point it moves on with new points; a
    // view panned back into history stays where it is. Points queued before a
    // plot is added to the subplot are dropped with a message.
    void appendPoints(LivePoints points, int row = 0, int col = 0);
    void updateNewestPoint(LivePoints point, int row = 0, int col = 0);

    // Axis, view, label and look of the active subplot. A call with a
    // linkedSubplotIdx acts on that band (negative values count from the
    // bottom; an index beyond the bands ends the process); without one it acts
    // on every band. Settings are checked first: a refused call throws
    // std::invalid_argument and changes nothing. Other subplots, including
    // those added later, keep their own settings.

    void setXAxisSettings(XAxisSettings settings, std::optional<int> linkedSubplotIdx = std::nullopt);
    // A change of YAxisSettings::scale carries the band's view, ticks and y
    // limits into the new scale; the log scale is refused on a band whose y
    // limits reach 0 or below.
    void setYAxisSettings(YAxisSettings settings, std::optional<int> linkedSubplotIdx = std::nullopt);
    // Speeds and zoom anchoring; y limits and pinning stay as they are.
    void setCameraSettings(CameraSettings settings, std::optional<int> linkedSubplotIdx = std::nullopt);

    // Shows x from min to max in every band and keeps zoom and pan within
    // that range. An absent limit is the first (last) data point. Needs a plot
    // on the top band first (std::runtime_error otherwise); a date must label
    // the x axis and be of its kind, and min must lie below max
    // (std::invalid_argument). On time-point dates a string may also be an
    // ISO 8601 date or date-time ("2024-03-01", "2024-03-01T09:30", with an
    // optional "Z" or offset), read on the axis's time zone: min is the first
    // data point at or after it, max the last at or before it, a date alone
    // standing for its whole day.
    void setXLimits(std::optional<XLimit> min, std::optional<XLimit> max);
    // Shows y from min to max and keeps zoom and pan within them; an absent
    // limit leaves that side open. Refuses non-finite limits and min >= max,
    // and on a log axis limits at or below 0. On a percent axis the limits
    // are percents.
    void setYLimits(std::optional<double> min, std::optional<double> max,
                    std::optional<int> linkedSubplotIdx = std::nullopt);
    // Pinned: y follows the visible data. Unpinned: y zooms and pans freely
    // within the data's range.
    void pinYAxis(bool pin, std::optional<int> linkedSubplotIdx = std::nullopt);
    // Linked: a vertical drag moves every band. Either way every band is unpinned.
    void linkYAxis(bool link);

    // An invalid colour ends the process.
    void setBackgroundColor(std::vector<float> color);
    void setCrosshairSettings(CrosshairSettings settings);
    void setHoverValueSettings(HoverValueSettings settings);
    // For lines the user draws from now on.
    void setDrawLineSettings(DrawLineSettings settings);

    // Texts around the canvas, hidden until set. Without settings the axis
    // labels are bold and the title extra bold, 12 points, in the axis font
    // colour. A text longer than its label ends in an ellipsis: no label makes
    // the window larger than the screen.
    void setXLabel(std::string text, std::optional<AxisLabelSettings> settings = std::nullopt);
    void setYLabel(std::string text, std::optional<AxisLabelSettings> settings = std::nullopt);
    void setTitle(std::string text, std::optional<TitleLabelSettings> settings = std::nullopt);
    // Markers over a band's existing plots (a band's first plot cannot be a
    // scatter plot). x gives each marker's data point: an index, or a date
    // that labels the x axis; x and y have one entry per marker. The markers
    // do not change the x axis. Index arrays are viewed, not copied, until
    // the first live markers (appendPoints) copy the points.
    void scatter(VectorRef<int> x, VectorRef<float> y,
                 std::optional<ScatterSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void scatter(const std::vector<std::string>& x, const float* y, size_t n,
                 std::optional<ScatterSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void scatter(const std::vector<TimePoint>& x, const float* y, size_t n,
                 std::optional<ScatterSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void scatter(const std::vector<std::string>& x, VectorRef<float> y,
                 std::optional<ScatterSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void scatter(const std::vector<TimePoint>& x, VectorRef<float> y,
                 std::optional<ScatterSettings> settings = std::nullopt, int linkedSubplotIdx = 0);
    void scatter(const int* x, size_t nx, const float* y, size_t ny,
                 std::optional<ScatterSettings> settings = std::nullopt, int linkedSubplotIdx = 0);

    // A legend in the top-right corner of a band, replacing any earlier one:
    // one label per plot of the band in the order they were added, each with
    // its plot's colours, or one item per plot with colours of its own.
    // Labels are 7-bit ASCII. A subplot whose canvas has no OpenGL throws
    // std::runtime_error, as every plot call does.
    void setLegend(std::vector<std::string> labels, std::optional<LegendSettings> settings = std::nullopt,
                   int linkedSubplotIdx = 0);
    void setLegend(std::vector<LegendItem> items, std::optional<LegendSettings> settings = std::nullopt,
                   int linkedSubplotIdx = 0);
    // Braced lists ({"Price", "Volume"} or {{"Price", up, down}}) would fit
    // both vector overloads alike; these pick the one meant.
    void setLegend(std::initializer_list<std::string> labels, std::optional<LegendSettings> settings = std::nullopt,
                   int linkedSubplotIdx = 0) {
        setLegend(std::vector<std::string>(labels), std::move(settings), linkedSubplotIdx);
    }
    void setLegend(std::initializer_list<LegendItem> items, std::optional<LegendSettings> settings = std::nullopt,
                   int linkedSubplotIdx = 0) {
        setLegend(std::vector<LegendItem>(items), std::move(settings), linkedSubplotIdx);
    }

    // Drawings over a band of the active subplot (linkedSubplotIdx as for the
    // plots, negative from the bottom), kept by data point and price, so they
    // stay on their candles while points are appended and at every zoom. Each
    // returns the drawing's id, unique within the subplot. A price line runs
    // across the band, with its label (if any) on the y axis; a trend line
    // runs between two points; a note is a marker with a short text. A point's
    // x is an index or a date of the x axis's kind that labels it. Bad input
    // (a band beyond the bands, a non-finite price, an x of the wrong kind or
    // not on the axis, bad settings, an empty note) throws
    // std::invalid_argument and adds nothing. By hand, holding M and clicking
    // twice draws a trend line, H and a click a price line; a click selects
    // a drawing, dragging moves it or one end, Delete removes it, Ctrl+Z and
    // Ctrl+Shift+Z undo and redo every change of the drawings.
    int addPriceLine(double price, PriceLineSettings settings = {}, int linkedSubplotIdx = 0);
    int addTrendLine(DrawingPoint from, DrawingPoint to, DrawLineSettings settings = {}, int linkedSubplotIdx = 0);
    int addNote(DrawingPoint at, std::string text, NoteSettings settings = {}, int linkedSubplotIdx = 0);
    // An id the subplot does not hold throws std::invalid_argument.
    void removeDrawing(int id);
    void clearDrawings();
    // The drawings of the subplot at (row, col) as JSON (the format is in the
    // README), and back: loading replaces its drawings (one undoable change).
    // Malformed or out-of-range JSON throws std::invalid_argument naming what
    // is wrong and changes nothing; fields it does not know are ignored. A
    // missing subplot throws std::runtime_error.
    std::string saveDrawings(int row = 0, int col = 0);
    void loadDrawings(std::string_view json, int row = 0, int col = 0);

    // The chart (its grid of subplots with their titles and axis labels) as a
    // widget for a host application's layout, dock or tab; the same widget on
    // every call. The host's event loop drives it: start() is not called and
    // refuses once the chart has been handed out. Every other call works as
    // before. The plotter stays the widget's owner: destroying the plotter
    // takes the widget out of the host's layout, and a host that deletes the
    // widget (with its own window) leaves a plotter whose later calls throw
    // std::runtime_error saying so. The application must share OpenGL
    // contexts between windows (Qt::AA_ShareOpenGLContexts set before the
    // QApplication is made; a plotter's own application does): otherwise
    // Qt rebuilds the canvases' contexts as the widget moves into the host's
    // window, and this call throws std::runtime_error instead.
    QWidget* widget();

    // Makes the subplot at (row, col) of this plotter and the one at
    // (otherRow, otherCol) of other (this plotter too, for two cells of one
    // grid) follow each other: panning or zooming one moves the x view of
    // the other, and hovering one shows its crosshair's vertical line in the
    // other. They follow by date when both x axes have time point dates or
    // both have string dates, and by data point index otherwise. Links join
    // groups: linking a subplot to one of a group links it to all. Both
    // plotters must live in the same application; a link ends when either
    // subplot goes. A missing subplot throws std::runtime_error, linking a
    // subplot to itself std::invalid_argument.
    void linkX(const Plotter& other, int row, int col, int otherRow, int otherCol);
    // Takes the subplot at (row, col) out of its group; the others stay
    // linked. A subplot that is not linked stays as it is.
    void unlinkX(int row, int col);

    // Shows the window and runs the event loop until this window is closed
    // (other plotters' windows do not keep it running) or the application
    // quits; afterwards the plotter holds a fresh, empty window again.
    void start();

    // Writes the chart of the subplot at (row, col), its title and axis labels
    // included, to an image file: PNG for a path ending in .png, JPEG for .jpg
    // or .jpeg. Without a width or height the image has the subplot's size in
    // its window. Needs no display server. The path's bytes name the file as
    // they are, UTF-8 or not. An empty path, one holding a NUL byte, a
    // directory, another extension or bad settings throw
    // std::invalid_argument; a missing subplot and a file that cannot be
    // written throw std::runtime_error. The file is written whole or not at
    // all: an existing file is replaced only by a complete image.
    void saveImage(const std::string& path, int row = 0, int col = 0,
                   std::optional<ImageSettings> settings = std::nullopt);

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
