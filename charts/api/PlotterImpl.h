#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "api/BeforeApplicationEnds.h"
#include "settings/Configs.h"
#include "api/PlotKinds.h"
#include "api/Plotter.h"
#include "api/SubKey.h"
#include "overlays/LegendItems.h"
#include "scene/LiveFeed.h"
#include "core/XDataTypes.h"
#include "overlays/Drawing.h"

class LinkedSubplot;
class QApplication;
class QGridLayout;
class PlotWrapperWidget;
class RenderManager;
struct BackendAxisSettings;

class VEXMIRA_NO_EXPORT Plotter::Impl {
public:
    explicit Impl(const PlotterArgs& args);
    ~Impl();

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void setupMainWidget();
    // Throws std::runtime_error when no subplot exists at (row, col), or when
    // the window is gone (its application destroyed, or deleted by others).
    void checkActiveSubplotExists(int row, int col) const;
    // Makes the active canvas's GL context current and returns its window.
    PlotWrapperWidget* activeSubplot();
    // The active canvas's render manager, its GL context current.
    RenderManager& activeRenderManager();

    // Any thread: checks the points against the subplot's plots and queues them.
    void feedPoints(LiveFeed::Change change, LivePoints points, int row, int col);

    void addSubplot(int row, int col, int rowSpan, int colSpan);
    void setActiveSubplot(int row, int col);
    // Adds a plot of a kind on the x axis (PlotKinds.h) to band
    // linkedSubplotIdx of the active subplot: the kind's checks of its
    // values, the checks every plot on the x axis shares, the kind's checks
    // of its settings, then the plot. A refusal throws std::invalid_argument
    // and changes nothing.
    template <class Kind>
    BasePlot& plot(const typename Kind::Values& values, const std::optional<XDates>& dates,
                   const std::optional<typename Kind::Settings>& settings, int linkedSubplotIdx) {
        const typename Kind::Settings chosen = settings.value_or(typename Kind::Settings{});
        Kind::checkValues(values);
        throwExpectionForFailedPlotChecks(utils_pointCount(values), dates, linkedSubplotIdx);
        Kind::checkSettings(chosen);
        return addPlot(linkedSubplotIdx, dates, Kind::factory(chosen, values));
    }
    // The plot's number among the active subplot's fed plots, as appendPoints
    // and indicator number them.
    int fedPlotNumber(const BasePlot& plot);
    void scatter(const MarkerValues& markers, std::optional<ScatterSettings> settings, int linkedSubplotIdx);
    int indicator(IndicatorKind kind, const IndicatorSettings& settings, int sourcePlotIdx, int linkedSubplotIdx);
    std::vector<double> indicatorValues(int id, int output);
    // Labels have been checked to be seven-bit text.
    void setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings);
    // Checks every plot on the x axis shares, and the indicators, in the
    // order a caller would fix them; throws std::invalid_argument and changes nothing.
    void throwExpectionForFailedPlotChecks(size_t dataSize, std::optional<XDates> dates, int linkedSubplotIdx);
    void setXAxisSettings(const XAxisSettings& settings, std::optional<int> linkedSubplotIdx);
    void setYAxisSettings(const YAxisSettings& settings, std::optional<int> linkedSubplotIdx);
    void setCameraSettings(const CameraSettings& settings, std::optional<int> linkedSubplotIdx);
    void setXLimits(std::optional<XLimit> min, std::optional<XLimit> max);
    void setYLimits(std::optional<double> min, std::optional<double> max, std::optional<int> linkedSubplotIdx);
    void pinYAxis(bool pin, std::optional<int> linkedSubplotIdx);
    void linkYAxis(bool link);
    void setBackgroundColor(const std::vector<float>& color);
    void setCrosshairSettings(const CrosshairSettings& settings);
    void setHoverValueSettings(const HoverValueSettings& settings);
    void setDrawLineSettings(const DrawLineSettings& settings);
    void setXLabel(const std::string& text, const AxisLabelSettings& settings);
    void setYLabel(const std::string& text, const AxisLabelSettings& settings);
    void setTitle(const std::string& text, const TitleLabelSettings& settings);
    void addLinkedSubplot(double heightProportion);
    void resizeLinkedSubplots(const std::vector<double>& heights);
    void start();
    QWidget* widget();
    void linkX(Impl& other, int row, int col, int otherRow, int otherCol);
    void unlinkX(int row, int col);
    void saveImage(const std::string& path, int row, int col, const ImageSettings& settings);
    FrameBufferData _grabFrameBuffer(int row, int col);
    // Drawings over the active subplot's bands (saved and loaded by any
    // subplot's place); each checks its arguments first and changes nothing
    // when it throws.
    int addPriceLine(double price, const PriceLineSettings& settings, int linkedSubplotIdx);
    int addTrendLine(const DrawingPoint& from, const DrawingPoint& to, const DrawLineSettings& settings,
                     int linkedSubplotIdx);
    int addNote(const DrawingPoint& at, const std::string& text, const NoteSettings& settings, int linkedSubplotIdx);
    void removeDrawing(int id);
    void clearDrawings();
    std::string saveDrawings(int row, int col);
    void loadDrawings(std::string_view json, int row, int col);
    CandleDataCSV _readDataFromCSV(const std::string& path) const;

    PlotterArgs args;
    QApplication& application;
    Configs configs;
    SubKey activeSubplotKey{0, 0};
    // Non-owning: the windows are children of the main window.
    std::unordered_map<SubKey, PlotWrapperWidget*> subplots;
    QPointer<QWidget> mainWidget;
    QGridLayout* layout = nullptr;

private:
    // Deletes the window with its canvases and GL resources while the
    // application can still do it; the plotter refuses further calls.
    void releaseWindowBeforeApplicationEnds();
    void requireWindow() const;
    // The subplot window at (row, col); throws as checkActiveSubplotExists does.
    PlotWrapperWidget& subplotAt(int row, int col);
    // Notices the window going by other hands than this plotter's, and why.
    void watchWindow();
    void forgetWindow(const char* reason);
    // Deletes the window as this plotter's own act, not one to report later.
    void deleteWindow();
    // start()'s loop, ended by this plotter's window closing or going.
    void runUntilWindowCloses();

    // After a plot was added to the active subplot: the feeding threads find
    // its feed and check points against its new plots.
    void publishLiveFeed();
    // The last step of every plot call, its arguments checked: builds the
    // plot into the band and publishes the subplot's new live layout.
    BasePlot& addPlot(int linkedSubplotIdx, const std::optional<XDates>& dates, const PlotFactory& make);

    // The feeds of subplots with plots, for the feeding threads, and why the
    // window went when it did; guarded by liveFeedsMutex, unlike everything
    // else here.
    mutable std::mutex liveFeedsMutex;
    std::unordered_map<SubKey, std::shared_ptr<LiveFeed>> liveFeeds;
    std::string windowGoneReason;

    // Set once widget() has given the chart to a host.
    bool handedToHost = false;
    QMetaObject::Connection windowWatch;

    // Lays the grid and the subplot windows out now. Qt redoes layouts from
    // posted events, which before start() no event loop delivers: a subplot
    // added, re-spanned or given a label would keep Qt's default child size.
    void settleLayout();
    // Every row and column a subplot covers gets an equal share of the
    // window; without a stretch, rows or columns that only a span covers
    // would get no room at all, and ones a span no longer covers keep none.
    void shareGridEvenly();
    // The bands a call acts on: the one the subplot window resolves the index
    // to, or every band, top first. The active canvas's context is current.
    std::vector<LinkedSubplot*> targetBands(std::optional<int> linkedSubplotIdx);
    // The canvas at (row, col), its GL context current and its fed points applied.
    RenderManager& renderManagerAt(int row, int col);
    // Adds a checked drawing to the active canvas and asks for a frame.
    int addDrawing(RenderManager& renderManager, Drawing drawing);
    // The caller's axis settings, checked, in the active canvas's colours.
    BackendAxisSettings checkedAxisSettings(const AxisSettings& settings);

    // Set while start() runs: the destructor tells it not to touch this
    // object once its loop returns.
    bool* destroyedDuringStart = nullptr;
    // Last member, so it is unregistered before anything else goes.
    BeforeApplicationEnds windowRelease{[this] { releaseWindowBeforeApplicationEnds(); }};
};
