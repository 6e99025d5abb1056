// Include guard, not #pragma once: the build tree also reaches this header as
// a copy under <vexmira/...>, and both spellings must name one header.
#ifndef VEXMIRA_PLOTTER_SETTINGS_H
#define VEXMIRA_PLOTTER_SETTINGS_H

// Plain settings records taken by the public Plotter calls. Every record can
// be default-constructed, changed field by field and passed on; an empty
// std::optional record means the same as a default-constructed one.
//
// A colour is a std::vector<float> of 1 to 4 entries in [0, 1] that fills red,
// green, blue and alpha from the left (missing colour components 0, missing
// alpha 1). An unset optional colour takes the colour mode's default.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class ColorMode : int { light = 0, dark = 1 };

// Nanosecond resolution whatever the platform's system clock uses, so a date
// means the same instant on every build. Time points are labelled in UTC.
using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

template <typename...>
inline constexpr bool kVexmiraRefusesTemporaries = false;

// A named vector of the caller that a plot views instead of copying, so it
// must outlive the plot. Binds only to lvalues: a temporary vector or a braced
// list would be destroyed at the end of the call while the plot still reads
// it, so passing one does not compile.
template <typename T>
class VectorRef {
public:
    VectorRef(const std::vector<T>& vector) noexcept : vector(&vector) {}
    // std::cref(v) and std::ref(v) name the caller's vector as plainly as v.
    VectorRef(std::reference_wrapper<const std::vector<T>> vector) noexcept : vector(&vector.get()) {}
    VectorRef(std::reference_wrapper<std::vector<T>> vector) noexcept : vector(&vector.get()) {}
    VectorRef(std::vector<T>&&) {
        static_assert(kVexmiraRefusesTemporaries<T>,
                      "A temporary vector cannot be plotted: the plot keeps a reference to the data, which must "
                      "outlive the plot. Store the vector in a named variable that lives as long as the Plotter.");
    }
    VectorRef(std::initializer_list<T>) {
        static_assert(kVexmiraRefusesTemporaries<T>,
                      "A braced list cannot be plotted: the plot keeps a reference to the data, which must "
                      "outlive the plot. Store the values in a named std::vector that lives as long as the Plotter.");
    }

    const std::vector<T>& get() const noexcept { return *vector; }

private:
    const std::vector<T>* vector;
};

// x-axis dates of the line, bar, candlestick and area calls: string labels
// (alternative 0) or time points (alternative 1), one per data point. Only
// references are held, so the caller's vector must outlive the plots; a
// temporary vector does not compile. XDates(v) and XDates(std::cref(v)) are
// the same.
using XDates = std::variant<VectorRef<std::string>, VectorRef<TimePoint>>;

// New or changed values of one plot for the live calls (Plotter::appendPoints,
// Plotter::updateNewestPoint), one entry per point: open, high, low and close
// for a candlestick plot, y for a line, bar or area plot; the other fields
// stay empty. The values are copied.
struct LivePlotValues {
    std::vector<float> open;
    std::vector<float> high;
    std::vector<float> low;
    std::vector<float> close;
    std::vector<float> y;
};

// The x-axis dates of new points: none when the x axis is labelled by index,
// else one per point of the axis's kind.
using LiveDates = std::variant<std::monostate, std::vector<std::string>, std::vector<TimePoint>>;

// Markers of one scatter plot for the live calls, each at a data index of the
// x axis with a y value: x and y have one entry per marker. The values are
// copied.
struct LiveMarkers {
    std::vector<int> x;
    std::vector<float> y;
};

// New points of a subplot: one entry per line, bar, candlestick and area plot
// of the subplot, the top band's plots first and each band's in the order
// they were added, every entry with the same number of points; and for its
// scatter plots either no markers entry at all or one per scatter plot, in
// the same order, each with any number of markers. plots may be empty when only
// markers are given.
struct LivePoints {
    std::vector<LivePlotValues> plots;
    LiveDates dates;
    std::vector<LiveMarkers> markers;
};

// One edge of the visible x range of setXLimits: a data point index, or a
// date that labels the x axis (of the same kind as the subplot's dates, or an
// ISO 8601 date string on time-point dates).
using XLimit = std::variant<int, std::string, TimePoint>;

// The two built-in font families.
enum class Font : int { Arial = 0, Consola = 1 };

// What a subplot's OpenGL canvas renders into. `automatic` takes the
// VEXMIRA_CANVAS environment variable ("widget" or "window") when it is set,
// else the native window where the GL renderer is a software rasteriser
// (llvmpipe, softpipe, swrast) and the widget elsewhere. A native window skips
// Qt's compositing of the widget's frame into the window, which software
// OpenGL pays for at full window size, every frame.
// Ask for the widget where a native child window cannot serve: the chart
// under or beside widgets that overlap it (a native window always lies on top
// of its siblings), translucent or partly hidden, inside a QGraphicsView or
// another widget that is rendered into an image rather than shown, and on
// hardware GL, where composing the frame costs little.
enum class CanvasKind : int { automatic = 0, widget = 1, nativeWindow = 2 };

struct PlotterArgs {
    int width = 800;
    int height = 600;
    ColorMode colorMode = ColorMode::light;
    int msaaSamples = 0;
    Font font = Font::Arial;  // font of the axis tick labels
    int fontSize = 12;
    bool yAxisOnRight = true;
    int yAxisMarginPx = 50;
    int xAxisMarginPx = 25;
    CanvasKind canvas = CanvasKind::automatic;
};

struct PlotOptions {
    ColorMode colorMode = ColorMode::light;
    Font font = Font::Arial;
    int fontSize = 12;
    bool yAxisOnRight = true;
    int yAxisMarginPx = 50;
    int xAxisMarginPx = 25;
    int width = 800;
    int height = 600;
    CanvasKind canvas = CanvasKind::automatic;
};

struct AxisSettings {
    int minNumTicks = 6;
    int maxNumTicks = 12;
    int initNumTicks = 8;
    bool showTicks = true;
    float tickLineWidth = 1.0f;
    float tickHeight = 0.025f;
    bool showGridlines = true;
    float gridlineWidth = 0.4f;
    float axisLineWidth = 1.0f;
    std::optional<int> tickLabelDecimalPlaces;
    std::optional<std::vector<float>> gridlineColor;
    std::optional<std::vector<float>> axisColor;
    std::optional<std::vector<float>> fontColor;
};

struct XAxisSettings : AxisSettings {
    // The zone time-point dates are told in on the axis, the crosshair and the
    // value popup, and in which date strings given as x limits are read: an
    // IANA name such as "America/New_York", or "UTC". Every band of a subplot
    // shares its x axis, so the zone of the latest call holds for all of them.
    std::string timeZone = "UTC";
};

// How a band's y axis spaces values. linear: equal steps of value are equal
// heights. log: equal ratios are equal heights (a series growing by a fixed
// factor per step is a straight line); values at or below 0 are not drawn.
// percent: each plot is shown as its change in percent from its first finite
// value at or after the view's left edge (the close of a candle), so series
// of different price levels start together and compare by growth.
enum class YScale : int { linear = 0, log = 1, percent = 2 };

struct YAxisSettings : AxisSettings {
    YAxisSettings() {
        initNumTicks = 12;
        showTicks = false;
        tickLabelDecimalPlaces = 2;
    }
    // The newest value of the band's first plot as a tag on the axis, in the
    // colour of its newest candle (or of the line), with a dotted line across
    // the band at that value.
    bool showLastValue = true;
    // Room above and below the data when y follows the visible data, as a
    // fraction of the data's height. 0 fits y to whole numbers around the
    // data (0.2 to 0.7 shows 0 to 1), unless the data would then fill less
    // than a quarter of the band: then it gets a margin of 5 %.
    double fitMargin = 0.0;
    // A log band refuses y limits at or below 0; a percent band reads its y
    // limits in percent (-10 and 25 for -10 % to +25 %).
    YScale scale = YScale::linear;
};

struct CameraSettings {
    double keyboardZoomSpeed = 2.5;
    double mouseZoomSpeed = 0.012;
    double keyboardPanSpeed = 0.35;
    double mousePanSpeed = 0.7;
    double wheelZoomSpeed = 0.002;
    bool zoomFromEdge = false;
    bool zoomFromEdgeToggle = false;
    // Room right of the newest data point, in data spacings, in the first
    // view, after a reset and as far as zoom and pan go. 0: the first view
    // ends at the newest point, and a reset or pan leaves 0.75 spacings.
    double newestRoomPoints = 0.0;
    // A series shorter than the first view is shown whole in it, instead of
    // the view running past its oldest point.
    bool showShortSeriesWhole = false;
};

struct CrosshairSettings {
    bool on = true;
    Font font = Font::Arial;
    int fontSize = 10;
    double lineWidth = 1.0;
    std::optional<std::vector<float>> lineColor;
    std::optional<std::vector<float>> backgroundColor;
    std::optional<std::vector<float>> fontColor;
};

struct HoverValueSettings {
    int mode = 0;  // 0 always show, 1 only near the mouse, 2 off
    Font font = Font::Arial;
    int fontSize = 10;
    std::optional<std::vector<float>> fontColor;
    std::optional<std::vector<float>> backgroundColor;
    std::optional<std::vector<float>> borderColor;
};

struct DrawLineSettings {
    float lineWidth = 0.25f;
    std::optional<std::vector<float>> color;
};

// Where a drawing is pinned: x is a data point index, or a date that labels
// the x axis (a string or a time point, of the axis's kind); price is in the
// band's y units.
struct DrawingPoint {
    std::variant<int, std::string, TimePoint> x;
    double price = 0.0;
};

// A horizontal line across a band at one price.
struct PriceLineSettings {
    // Unset: the colour mode's font colour.
    std::optional<std::vector<float>> color;
    // Thickness, in the units of DrawLineSettings::lineWidth.
    float width = 0.25f;
    bool dashed = false;
    // Shown on the y axis at the price, like the newest value's tag; empty
    // shows none.
    std::string label;
};

// A marker with a short text at one point of a band.
struct NoteSettings {
    // Marker and text; unset: the colour mode's font colour.
    std::optional<std::vector<float>> color;
    int fontSize = 10;
};

// The corner of a band's plot area that a legend sits in.
enum class LegendCorner : int { topRight = 0, topLeft = 1, bottomLeft = 2, bottomRight = 3 };

struct LegendSettings {
    float scale = 1.0f;
    float xBoxPad = 10.0f;
    float yBoxPad = 2.0f;
    float itemWidth = 35.0f;
    float itemHeight = 7.5f;
    float xLeftPad = 5.0f;
    float xTextPad = 5.0f;
    float xRightPad = 2.0f;
    float yInterLinePad = 5.0f;
    float yItemPad = 2.0f;
    Font font = Font::Arial;
    int fontSize = 15;
    std::optional<std::vector<float>> fontColor;
    std::vector<float> backgroundColor = {1.0f, 1.0f, 1.0f, 0.0f};  // transparent
    LegendCorner corner = LegendCorner::topRight;
    // Fills the box with the colour mode's background, slightly translucent,
    // instead of backgroundColor, so the plots under it do not run through
    // the labels.
    bool modeBackground = false;
    // In a frame where the box in its corner would cover data in view and in
    // the other corner of the same edge it would not, the legend sits there:
    // the default top-right legend gives way to the newest bars. False keeps
    // it in its corner.
    bool avoidData = true;
};

struct LegendItem {
    std::string label;  // 7-bit ASCII only
    std::vector<float> leftColor;
    std::vector<float> rightColor;
};

struct LabelSettingsBase {
    Font font = Font::Arial;
    std::string fontWeight;
    int fontSize = 12;
    std::optional<std::vector<float>> color;
};

struct AxisLabelSettings : LabelSettingsBase {
    AxisLabelSettings() { fontWeight = "bold"; }
};

struct TitleLabelSettings : LabelSettingsBase {
    TitleLabelSettings() { fontWeight = "extrabold"; }
};

struct LineSettings {
    std::vector<float> color = {0.5f, 0.5f, 0.5f, 1.0f};
    double width = 0.5;
    double miterLimit = 3.0;
    bool simpleLine = false;
};

// A line with the area between it and a base filled in the line's colour,
// translucent. The line is drawn as LineSettings draw it, over its fill.
struct AreaSettings {
    std::vector<float> color = {0.16f, 0.50f, 0.73f, 1.0f};
    double width = 0.5;
    double miterLimit = 3.0;
    bool simpleLine = false;
    // Opacity of the fill, from 0 (none) to 1, as a share of the colour's alpha.
    double fillAlpha = 0.25;
    // The y value the area reaches down (or up) to; unset: the band's bottom
    // edge, wherever the view lies. Where the line crosses the base, each
    // side is filled towards it. The base does not widen the band's y range:
    // a base outside the view fills to the band's edge.
    std::optional<double> base;
};

struct BarSettings {
    std::vector<float> color = {8.0f / 255.0f, 153.0f / 255.0f, 129.0f / 255.0f, 1.0f};
    double widthRatio = 0.75;
    std::optional<float> minValue;  // where the bars start; unset means 0
};

struct CandlestickSettings {
    std::vector<float> upColor = {8.0f / 255.0f, 153.0f / 255.0f, 129.0f / 255.0f, 1.0f};
    std::vector<float> downColor = {244.0f / 255.0f, 52.0f / 255.0f, 68.0f / 255.0f, 1.0f};
    int mode = 0;
    double candleWidthRatio = 0.75;
    double capWidthRatio = 0.5;
    double lineWidth = 1.0;
    double miterLimit = 3.0;
    bool simpleLine = false;
};

struct ScatterSettings {
    int shape = 3;  // 0 circle, 1 triangle up, 2 triangle down, 3 cross
    std::vector<float> color = {0.12f, 0.46f, 0.7f, 1.0f};
    bool fixedSize = true;
    double markerSizeFixed = 0.025;
    double markerSizeFree = 10.0;
};

// What Plotter::indicator computes from its source plot.
//   sma, ema, wma  simple, exponential (weight 2 / (period + 1)) and linearly
//                  weighted moving averages of the close (or the line's values)
//   bollinger      the simple average with bands stdDevs population standard
//                  deviations above and below, the space between the bands
//                  washed in their colour
//   rsi            Wilder's relative strength index: gains and losses smoothed
//                  with weight 1 / period
//   macd           fast minus slow exponential average, its signal line (an
//                  exponential average of it) and their difference
//   vwap           volume-weighted average of the typical price
//                  (high + low + close) / 3; needs a candlestick source
//   atr            average true range, smoothed as the rsi; needs a candlestick
//                  source
enum class IndicatorKind : int { sma = 0, ema = 1, wma = 2, bollinger = 3, rsi = 4, macd = 5, vwap = 6, atr = 7 };

// Each kind reads only its own fields:
//   sma, ema, wma, rsi, atr  period, 1 to 100000
//   bollinger                period, 2 to 100000, and stdDevs, finite and above 0
//   macd                     fastPeriod below slowPeriod, and signalPeriod, each 1 to 100000
//   vwap                     volumePlotIdx, the plot holding the volume (numbered as
//                            sourcePlotIdx), and period: 0 averages from the first
//                            point on, otherwise over the last period points
struct IndicatorSettings {
    int period = 14;
    double stdDevs = 2.0;
    int fastPeriod = 12;
    int slowPeriod = 26;
    int signalPeriod = 9;
    int volumePlotIdx = -1;
};

// Size and pixel density of an image written by Plotter::saveImage.
struct ImageSettings {
    std::optional<int> width;   // logical pixels; unset: the subplot's width in its window
    std::optional<int> height;  // logical pixels; unset: the subplot's height in its window
    double scale = 1.0;         // image pixels per logical pixel: 2 for crisp high-density images
};

// Result of Plotter::_readDataFromCSV. The four price vectors have one entry
// per data row; dates is empty when the file has no "Date" column.
struct CandleDataCSV {
    std::vector<float> open;
    std::vector<float> high;
    std::vector<float> low;
    std::vector<float> close;
    std::vector<std::string> dates;
};

// Result of Plotter::_grabFrameBuffer: 8-bit RGBA pixels in memory order
// R, G, B, A, rows top to bottom without padding (width * 4 bytes a row).
struct FrameBufferData {
    int height = 0;
    int width = 0;
    std::vector<unsigned char> bytes;
};

#endif  // VEXMIRA_PLOTTER_SETTINGS_H
