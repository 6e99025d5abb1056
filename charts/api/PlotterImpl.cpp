/*
 * Runs a plotter's window: a grid of subplot widgets kept by row and column, one of them active,
 * each with a canvas whose RenderManager holds the bands. Calls on the GUI thread check their
 * arguments, reach a subplot through activeSubplot or activeRenderManager, which make its OpenGL
 * context current, and then change its bands or canvas. Feeding calls take another path:
 * feedPoints reads just liveFeeds and windowGoneReason, both guarded by a mutex, and queues into
 * the feed. The window can go before the plotter does; forgetWindow then drops the pointers into
 * it and records the reason that later calls throw.
 */
#include "api/PlotterImpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QImage>
#include <algorithm>
#include <functional>
#include <iostream>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "api/CandleCsvReader.h"
#include "api/GuiThreadHandover.h"
#include "api/HeadlessDisplay.h"
#include "api/ImageFile.h"
#include "settings/ColorUtils.h"
#include "api/LegendArgsValidation.h"
#include "api/LivePointsValidation.h"
#include "api/SettingsValidation.h"
#include "api/StringValidation.h"
#include "api/PlotterArgsValidation.h"
#include "api/SettingsValidation.h"
#include "api/XLimitPosition.h"
#include "api/ScatterArgsValidation.h"
#include "api/SharedApplication.h"
#include "indicators/IndicatorSeries.h"
#include "scene/RenderManager.h"
#include "core/SharedXData.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"
#include "widgets/SubplotImage.h"
#include "widgets/SurfaceFormat.h"
#include "widgets/XLinkGroup.h"

namespace {

// The grid's rows and columns, spans included: far more cells than a screen
// can show, and few enough that the layout's per-row and per-column arrays
// stay small.
constexpr long long kMaxGridCells = 100;

// Ends the application's event loop once the window has closed or been
// deleted. The toolkit would wait for its last window to close, and another
// plotter's hidden window never does.
class QuitWhenWindowCloses : public QObject {
public:
    // Covers both ways a window can go: a close, seen by the event filter, and a deletion, seen by
    // the destroyed signal. With this object as the connection's context, the connection ends with
    // it if the window outlives the loop.
    explicit QuitWhenWindowCloses(QWidget& window) : window(&window) {
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, this, [] { QCoreApplication::quit(); });
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            // Queued: the window decides whether it closes only after this.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // A window that refused the close is still visible here, and the loop goes on.
                    // The pointer is tested first because the window may have been deleted while
                    // this call was queued.
                    if (!window || !window->isVisible()) {
                        QCoreApplication::quit();
                    }
                },
                Qt::QueuedConnection);
        }
        // The event is only watched: returning true would swallow it and the window would never
        // close.
        return false;
    }

private:
    // Turns null when the window is deleted, which the queued check in eventFilter relies on.
    QPointer<QWidget> window;
};

// The x axis places time points in the order given: dates running backwards
// (a newest-first file) would draw the chart mirrored without a word.
void checkTimePointsDoNotDecrease(const std::vector<TimePoint>& dates) {
    // Stops at the first neighbouring pair whose second date is earlier; equal neighbours pass.
    // For days 1, 3, 2 it stops at index 1, position becomes 2, and the message says date 2 is
    // earlier than date 1, counting from 0.
    const auto later = std::adjacent_find(dates.begin(), dates.end(), std::greater<>());
    if (later != dates.end()) {
        const auto position = static_cast<std::size_t>(later - dates.begin()) + 1;
        throw std::invalid_argument(fmt::format(
            "Time-point dates must not decrease: date {} is earlier than date {}. Sort the rows oldest first.",
            position, position - 1));
    }
}

PlotOptions plotOptionsFrom(const PlotterArgs& args) {
    // The values are matched by position, so their order must follow PlotOptions. The sample count
    // is not among them: setupMainWidget reads it from args.
    return {args.colorMode,     args.font,          args.fontSize, args.yAxisOnRight,
            args.yAxisMarginPx, args.xAxisMarginPx, args.width,    args.height, args.canvas};
}

// Everything that can refuse a plotter runs before any member is built.
QApplication& applicationFor(const PlotterArgs& args) {
    // The arguments come first, so a bad one is refused before the shared application is asked
    // for.
    checkPlotterArgs(args);
    QApplication& application = utils_sharedApplication();
    utils_checkOpenGlSupport(utils_defaultSurfaceFormat(args.msaaSamples));
    return application;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// The application must stay declared ahead of configs for applicationFor to refuse bad arguments
// before the options are converted.
Plotter::Impl::Impl(const PlotterArgs& args)
    : args(args), application(applicationFor(args)), configs(plotOptionsFrom(args)) {
    // Windows of plotters released on other threads are deleted before this one builds its own.
    GuiThreadHandover::runPending();
    setupMainWidget();
}

namespace {

// These texts are handed to forgetWindow and become the message of the exception that later calls
// throw.
constexpr const char* kApplicationGone =
    "The plotter's QApplication has been destroyed; the plotter cannot draw any more.";
constexpr const char* kHostGone =
    "The plotter's chart widget was deleted with the host window it was placed in; the plotter cannot draw any "
    "more.";
constexpr const char* kWindowGone = "The plotter's window has been deleted; the plotter cannot draw any more.";

}  // namespace

Plotter::Impl::~Impl() {
    // start() points this at a flag on its own stack. Setting it tells a start() still running
    // that its object is gone and that no member may be touched after the loop returns.
    if (destroyedDuringStart != nullptr) {
        *destroyedDuringStart = true;
    }
    // Deleting the window ends this plotter's own start(), if it runs; other
    // plotters' loops go on. A host's layout lets go of a deleted widget.
    deleteWindow();
}

// The reason has to be recorded explicitly, since deleteWindow cuts the watch before it deletes
// and so nothing would record it. Forgetting first also drops the subplot pointers before their
// widgets go.
void Plotter::Impl::releaseWindowBeforeApplicationEnds() {
    forgetWindow(kApplicationGone);
    deleteWindow();
}

void Plotter::Impl::watchWindow() {
    // Fires for deletions from elsewhere, because deleteWindow disconnects it first. handedToHost
    // is read when the signal arrives, so a chart handed out long after this connection was made
    // still gets the host's reason. The connection has no context object and captures this, so it
    // must be cut before the plotter ends.
    windowWatch = QObject::connect(mainWidget.data(), &QObject::destroyed, [this] {
        forgetWindow(handedToHost ? kHostGone : kWindowGone);
    });
}

// Deletes nothing itself: it drops the pointers to widgets that belong to the window, so that no
// later call can follow them.
void Plotter::Impl::forgetWindow(const char* reason) {
    QObject::disconnect(windowWatch);
    subplots.clear();
    layout = nullptr;
    // The feeding threads learn it at their next call, instead of queueing
    // points no canvas will take.
    std::lock_guard lock(liveFeedsMutex);
    // The feeds go and the reason is set under one lock, so a feeding thread finds either a feed
    // or the reason and never an empty map without an explanation.
    liveFeeds.clear();
    windowGoneReason = reason;
}

// Cutting the watch first keeps a deletion by the plotter itself from being recorded as a lost
// window. The subplots and the layout are children of the window and go with it. Deleting a window
// that is already gone does nothing, as the pointer is then null.
void Plotter::Impl::deleteWindow() {
    QObject::disconnect(windowWatch);
    delete mainWidget.data();
}

void Plotter::Impl::requireWindow() const {
    // Plotters released on other threads go first, before this call makes
    // its canvas's context current.
    GuiThreadHandover::runPending();
    if (!mainWidget) {
        // The lock is needed although this runs on the GUI thread, since feeding threads read the
        // same text. An empty reason falls back to the general message.
        std::lock_guard lock(liveFeedsMutex);
        throw std::runtime_error(windowGoneReason.empty() ? kWindowGone : windowGoneReason);
    }
}

// Runs in the constructor and again at the end of start(), each time with no subplots left. It
// leaves one empty subplot at row 0, column 0 in a realised but invisible window.
void Plotter::Impl::setupMainWidget() {
    // Qt warns of every change once the application's shared context exists:
    // only a plotter that wants other multisampling changes it.
    const QSurfaceFormat format = utils_defaultSurfaceFormat(args.msaaSamples);
    if (QSurfaceFormat::defaultFormat() != format) {
        QSurfaceFormat::setDefaultFormat(format);
    }

    mainWidget = new QWidget();
    {
        std::lock_guard lock(liveFeedsMutex);
        // Opens the feeding path again: feedPoints refuses every call while a reason is set.
        windowGoneReason.clear();
    }
    // Each new window needs its own watch, as the earlier connection belonged to the window before
    // it.
    watchWindow();
    mainWidget->setWindowTitle("My Plotter");
    mainWidget->resize(args.width, args.height);
    layout = new QGridLayout(mainWidget);
    // The subplots fill the window: a one-subplot chart saved or shown is
    // exactly the size asked for.
    layout->setContentsMargins(0, 0, 0, 0);

    auto* first = new PlotWrapperWidget(mainWidget, configs);
    subplots[{0, 0}] = first;
    layout->addWidget(first);

    // Realised but invisible: canvases get their GL contexts, so plots can be
    // added and frames grabbed before start().
    mainWidget->setAttribute(Qt::WA_DontShowOnScreen, true);
    mainWidget->show();
    mainWidget->setStyleSheet(utils_glmBackgroundColorToQtStylesheet(configs.backgroundColor));
    // Gives the first canvas its final size before a plot call sizes a view by it.
    settleLayout();
}

// Tests the cell it is given, not the active one, and activates nothing. Since it calls
// requireWindow first, a lost window is reported with its own reason and not as a missing subplot.
void Plotter::Impl::checkActiveSubplotExists(int row, int col) const {
    requireWindow();
    if (!subplots.contains({row, col})) {
        throw std::runtime_error("Cannot activate subplot at row: " + std::to_string(row) +
                                 ", col: " + std::to_string(col) + ", it does not exist.");
    }
}

PlotWrapperWidget& Plotter::Impl::subplotAt(int row, int col) {
    checkActiveSubplotExists(row, col);
    return *subplots.at({row, col});
}

// The way to the active subplot for calls that change it. addSubplot and setActiveSubplot move
// activeSubplotKey only to cells that are in the map, and start() resets it to the cell
// setupMainWidget fills, so the lookup relies on the key naming a live widget once requireWindow
// has passed.
PlotWrapperWidget* Plotter::Impl::activeSubplot() {
    requireWindow();
    PlotWrapperWidget* window = subplots.at(activeSubplotKey);
    window->canvas->makeCurrent();
    // Whatever the call changes shows in the canvas's next frame, asked for
    // here: a view set by a call appears as one set by the wheel does.
    window->canvas->sceneChanged();
    return window;
}

// Going through activeSubplot makes the context current before the fed points are applied and
// before the caller touches any plot. A canvas without a RenderManager throws here, so callers can
// use the reference without a test.
RenderManager& Plotter::Impl::activeRenderManager() {
    RenderManager* renderManager = activeSubplot()->canvas->renderManager();
    if (renderManager == nullptr) {
        throw std::runtime_error("The active subplot has no OpenGL canvas to draw into.");
    }
    // Every call sees the points fed before it.
    renderManager->applyLiveFeed();
    return *renderManager;
}

// May run on any thread, so it stays away from the widgets and the RenderManager. The map is
// locked just long enough to copy the shared pointer; that copy keeps the feed alive even if the
// GUI thread clears liveFeeds before the push.
void Plotter::Impl::feedPoints(LiveFeed::Change change, LivePoints points, int row, int col) {
    std::shared_ptr<LiveFeed> feed;
    {
        std::lock_guard lock(liveFeedsMutex);
        // Tested before the lookup: forgetWindow also empties the map, and without this a lost
        // window would be reported as a subplot without plots.
        if (!windowGoneReason.empty()) {
            throw std::runtime_error(windowGoneReason);
        }
        if (const auto found = liveFeeds.find({row, col}); found != liveFeeds.end()) {
            feed = found->second;
        }
    }
    if (feed == nullptr) {
        throw std::runtime_error(fmt::format(
            "Cannot give points to the subplot at row {}, col {}: it has no {} plot.", row, col,
            utils_fedKindNames("or")));
    }
    // The check is passed as a function because the layout it compares with comes from the feed,
    // not from the RenderManager, which belongs to the GUI thread. The kind of change is captured
    // since checkLivePoints has a separate rule for replacing the newest point.
    feed->push(change, std::move(points), [change](const LivePoints& checked, const LiveLayout& layout) {
        checkLivePoints(checked, layout, change == LiveFeed::Change::UpdateNewest);
    });
}

// Must follow every change to the subplot's plots, as addPlot and indicator do, so that fed points
// are checked against the plots that now exist. A subplot enters liveFeeds only here, which is why
// feeding one that never had a plot is refused.
void Plotter::Impl::publishLiveFeed() {
    RenderManager& renderManager = activeRenderManager();
    renderManager.publishLiveLayout();
    const std::shared_ptr<LiveFeed>& feed = renderManager.liveFeed();
    // Queued to the GUI thread, whichever thread fed: a frame of this canvas.
    // The canvas's own request: a native window's frames do not follow the
    // updates of the widget it sits in.
    feed->setWake([canvas = QPointer<CentralOpenGlWidget>(activeSubplot()->canvas)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [canvas] {
                // The canvas may be deleted between the feeding call and this queued one. The test
                // runs on the GUI thread, where widgets are deleted, so the canvas cannot vanish
                // between the test and the call.
                if (canvas) {
                    canvas->sceneChanged();
                }
            },
            Qt::QueuedConnection);
    });
    // Entered in the map last: a thread that finds this feed for the first time finds its layout
    // published and its wake function set.
    std::lock_guard lock(liveFeedsMutex);
    liveFeeds[activeSubplotKey] = feed;
}

void Plotter::Impl::addSubplot(int row, int col, int rowSpan, int colSpan) {
    if (row < 0 || col < 0) {
        throw std::invalid_argument("Subplot row and col must not be negative.");
    }
    if (rowSpan < 1 || colSpan < 1) {
        throw std::invalid_argument("Subplot rowSpan and colSpan must be at least 1.");
    }
    // Widened before adding, because an int sum such as 1 + 2147483647 would overflow. Row 90 with
    // a span of 10 ends at 100 and passes; a span of 11 is refused.
    if (static_cast<long long>(row) + rowSpan > kMaxGridCells || static_cast<long long>(col) + colSpan > kMaxGridCells) {
        throw std::invalid_argument(fmt::format("A subplot must end within {} rows and {} columns: row + rowSpan and "
                                                "col + colSpan must be at most {}.",
                                                kMaxGridCells, kMaxGridCells, kMaxGridCells));
    }
    requireWindow();
    const SubKey key{row, col};
    // Placing a subplot again keeps its widget, and with it the plots and settings; only its place
    // in the layout changes.
    if (auto existing = subplots.find(key); existing != subplots.end()) {
        layout->removeWidget(existing->second);
        layout->addWidget(existing->second, row, col, rowSpan, colSpan);
    } else {
        auto* window = new PlotWrapperWidget(mainWidget, configs);
        subplots[key] = window;
        layout->addWidget(window, row, col, rowSpan, colSpan);
    }
    // Reads positions back from the layout, so it has to come after the subplot has been placed.
    shareGridEvenly();
    activeSubplotKey = key;
    // Plot calls that follow size their first views by the canvas.
    settleLayout();
}

// QGridLayout does not drop rows or columns that have become empty, so all stretches go to 0 first
// and only covered ones get 1. If the only subplot shrinks from three rows to one, rows 1 and 2
// end at 0 and take no share of the height.
void Plotter::Impl::shareGridEvenly() {
    for (int r = 0; r < layout->rowCount(); ++r) {
        layout->setRowStretch(r, 0);
    }
    for (int c = 0; c < layout->columnCount(); ++c) {
        layout->setColumnStretch(c, 0);
    }
    for (const auto& [key, window] : subplots) {
        int row = 0;
        int col = 0;
        int rowSpan = 0;
        int colSpan = 0;
        // The key holds just the top-left cell; the span is known only to the layout.
        layout->getItemPosition(layout->indexOf(window), &row, &col, &rowSpan, &colSpan);
        for (int r = row; r < row + rowSpan; ++r) {
            layout->setRowStretch(r, 1);
        }
        for (int c = col; c < col + colSpan; ++c) {
            layout->setColumnStretch(c, 1);
        }
    }
}

// Qt posts layout requests and handles them in the event loop, which may not be running while a
// chart is set up. Delivering them here, for every receiver, brings widget sizes up to date at
// once.
void Plotter::Impl::settleLayout() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

void Plotter::Impl::setActiveSubplot(int row, int col) {
    checkActiveSubplotExists(row, col);
    activeSubplotKey = {row, col};
}

// Checks whether data of this size, with these dates, can go into the band, and adds nothing
// itself. The warnings about replaced dates come last, after every test that can refuse, so a
// refused call prints none of them.
void Plotter::Impl::throwExpectionForFailedPlotChecks(size_t dataSize, std::optional<XDates> dates,
                                                      int linkedSubplotIdx) {
    // Nothing to plot, and no x spacing to derive from nothing.
    if (dataSize == 0) {
        throw std::invalid_argument("Plot data must not be empty.");
    }
    RenderManager& renderManager = activeRenderManager();
    // Signed on purpose: compared with an unsigned size, an index of -1 would turn into a huge
    // number and be refused, though it means the last band.
    const auto bandCount = static_cast<long long>(renderManager.bands().size());
    if (linkedSubplotIdx >= bandCount) {
        throw std::invalid_argument("linkedSubplotIdx: " + std::to_string(linkedSubplotIdx) +
                                    "is larger than the number of plots: " + std::to_string(bandCount));
    }
    if (dates) {
        const size_t dateCount = std::visit([](const auto& vector) { return vector.get().size(); }, *dates);
        if (dateCount != dataSize) {
            throw std::invalid_argument("Size of dates: " + std::to_string(dateCount) +
                                        " is different from the data size: " + std::to_string(dataSize));
        }
    }
    if (dates) {
        if (const auto* timePoints = std::get_if<VectorRef<TimePoint>>(&*dates)) {
            checkTimePointsDoNotDecrease(timePoints->get());
        }
    }
    activeSubplot()->linkedSubplot(linkedSubplotIdx);  // a negative index too far down ends the process here
    // All bands share the x axis, so every band's data must have the same length.
    for (const auto& band : renderManager.bands()) {
        // The count matters only for a band that has plots. The first plot of a subplot may thus
        // have any length, and later ones must match it: after 500 points, 499 are refused in
        // every band.
        const int existing = band->plots().getNumDatapoints();
        if (band->hasPlots() && static_cast<size_t>(existing) != dataSize) {
            throw std::invalid_argument("ySize: " + std::to_string(dataSize) +
                                        " does not match the number of datapoints on the plot " +
                                        std::to_string(existing) + ". All plots must have the same number of data points.");
        }
    }
    if (dates) {
        // Relies on the string vector being the first alternative of XDates; changing that order
        // would swap the two kinds in the cases below.
        const bool newStrings = dates->index() == 0;
        switch (renderManager.sharedXData().getDateType()) {
            case SharedXData::kStringDates:
                if (!newStrings) {
                    throw std::invalid_argument(
                        "Dates are already set with string labels. Cannot now set a timepoint vector as dates.");
                }
                std::cerr << "Warning: string dates already exist on the plot. Dates will be updated." << std::endl;
                break;
            case SharedXData::kTimePointDates:
                if (newStrings) {
                    throw std::invalid_argument(
                        "Dates are already set with timepoint labels. Cannot now set a string vector as dates.");
                }
                std::cerr << "Warning: timepoint dates already exist on the plot. Dates will be updated." << std::endl;
                break;
            default:
                break;
        }
    }
}

// Makes no checks of its own, so callers must have made them. The feed is published after the plot
// is in its band, so that the new layout counts it.
BasePlot& Plotter::Impl::addPlot(int linkedSubplotIdx, const std::optional<XDates>& dates, const PlotFactory& make) {
    BasePlot& added = activeSubplot()->linkedSubplot(linkedSubplotIdx)->addPlot(dates, make);
    publishLiveFeed();
    return added;
}

// Finds the plot by address, in the order fedPlots gives. Of three fed plots the second gives 1; a
// plot that is not among them gives 3, the size of the list, so pass only plots that take fed
// points.
int Plotter::Impl::fedPlotNumber(const BasePlot& plot) {
    const std::vector<const BasePlot*> fed = activeRenderManager().fedPlots();
    return static_cast<int>(std::find(fed.begin(), fed.end(), &plot) - fed.begin());
}

namespace {

// The plot an indicator reads, numbered as appendPoints numbers them.
const BasePlot& indicatorInput(const std::vector<const BasePlot*>& fed, int index, const char* what) {
    if (fed.empty()) {
        throw std::invalid_argument(fmt::format("The active subplot has no {} plot to compute an indicator of.",
                                                utils_fedKindNames("or")));
    }
    if (index < 0 || static_cast<std::size_t>(index) >= fed.size()) {
        throw std::invalid_argument(fmt::format("{} {} is out of range: the subplot has {} {} plots, numbered from 0.",
                                                what, index, fed.size(), utils_fedKindNames("or")));
    }
    // Refers to the plot itself, not to the list entry, and so does not depend on the list staying
    // alive.
    return *fed[static_cast<std::size_t>(index)];
}

}  // namespace

// Settings, source, volume plot and band are all checked before addIndicator, so a call that
// throws on the way leaves the subplot as it was.
int Plotter::Impl::indicator(IndicatorKind kind, const IndicatorSettings& settings, int sourcePlotIdx,
                             int linkedSubplotIdx) {
    checkIndicatorSettings(kind, settings);
    RenderManager& renderManager = activeRenderManager();
    const std::vector<const BasePlot*> fed = renderManager.fedPlots();
    const BasePlot& source = indicatorInput(fed, sourcePlotIdx, "sourcePlotIdx");
    const std::string name = indicatorLabel(kind, settings);
    if (indicatorNeedsCandles(kind) && source.kind().live != LiveInput::candles) {
        throw std::invalid_argument(fmt::format("{} needs the high and low of a {} plot: plot {} is a {}.", name,
                                                utils_kindNames(LiveInput::candles, "or"), sourcePlotIdx,
                                                source.kind().name));
    }
    const BasePlot* volume = nullptr;
    // Only vwap reads a second plot. For the other kinds volume stays null and is passed on as
    // null.
    if (kind == IndicatorKind::vwap) {
        volume = &indicatorInput(fed, settings.volumePlotIdx, "volumePlotIdx");
        if (volume->kind().live != LiveInput::values) {
            throw std::invalid_argument(fmt::format("{} takes its volume from a {} plot: plot {} is a {}.", name,
                                                    utils_kindNames(LiveInput::values, "or"),
                                                    settings.volumePlotIdx, volume->kind().name));
        }
    }
    // Runs the checks of an ordinary plot with the source's own point count, which tests the band
    // index and the length in every band. No dates are passed, as the indicator uses those already
    // on the axis.
    throwExpectionForFailedPlotChecks(static_cast<std::size_t>(source.getPlotData()->numDatapoints), std::nullopt,
                                      linkedSubplotIdx);
    LinkedSubplot& band = *activeSubplot()->linkedSubplot(linkedSubplotIdx);
    const int id = renderManager.addIndicator(kind, settings, source, volume, band);
    publishLiveFeed();
    return id;
}

std::vector<double> Plotter::Impl::indicatorValues(int id, int output) {
    const auto& indicators = activeRenderManager().indicators();
    // Ids are positions in the subplot's list of indicators: with two of them, 0 and 1 are found
    // and 2 is refused. Negative ids are caught before the cast to an unsigned type.
    if (id < 0 || static_cast<std::size_t>(id) >= indicators.size()) {
        throw std::invalid_argument(
            fmt::format("No indicator {} in the active subplot, which has {}.", id, indicators.size()));
    }
    const IndicatorSeries& values = indicators[static_cast<std::size_t>(id)]->values();
    if (output < 0 || output >= values.outputCount()) {
        throw std::invalid_argument(
            fmt::format("Indicator {} has outputs 0 to {}, not {}.", id, values.outputCount() - 1, output));
    }
    return values.output(output);
}

// Turns an optional index into the bands to change, all of them from the top when there is none.
// The pointers are borrowed from the subplot, so use them within the call and do not keep them.
std::vector<LinkedSubplot*> Plotter::Impl::targetBands(std::optional<int> linkedSubplotIdx) {
    RenderManager& renderManager = activeRenderManager();
    if (linkedSubplotIdx) {
        return {activeSubplot()->linkedSubplot(*linkedSubplotIdx).get()};
    }
    std::vector<LinkedSubplot*> bands;
    for (const auto& band : renderManager.bands()) {
        bands.push_back(band.get());
    }
    return bands;
}

// Checks before converting, so that refused settings never reach the conversion. The active
// subplot's own configs do the converting, not those of the plotter.
BackendAxisSettings Plotter::Impl::checkedAxisSettings(const AxisSettings& settings) {
    checkAxisSettings(settings);
    return activeSubplot()->configs.convertToBackendAxisSettings(settings);
}

// Both checks finish before the first band changes. The time zone goes into the x data that all
// bands share, so it applies to the whole subplot even when one band was named.
void Plotter::Impl::setXAxisSettings(const XAxisSettings& settings, std::optional<int> linkedSubplotIdx) {
    const TimeZone zone = checkXAxisSettings(settings);
    const BackendAxisSettings converted = checkedAxisSettings(settings);
    for (LinkedSubplot* band : targetBands(linkedSubplotIdx)) {
        band->setXAxisSettings(converted);
    }
    activeRenderManager().sharedXData().setTimeZone(zone);
}

void Plotter::Impl::setYAxisSettings(const YAxisSettings& settings, std::optional<int> linkedSubplotIdx) {
    checkYAxisSettings(settings);
    const std::vector<LinkedSubplot*> bands = targetBands(linkedSubplotIdx);
    // A scale that cannot show a band's y limits changes no band.
    for (const LinkedSubplot* band : bands) {
        if (const std::string refusal = band->yLimitsRefusal(settings.scale); !refusal.empty()) {
            throw std::invalid_argument(refusal);
        }
    }
    BackendAxisSettings converted = checkedAxisSettings(settings);
    // The conversion takes the settings as plain AxisSettings, so the fields that only
    // YAxisSettings has must be copied over by hand. The fit margin travels separately, as an
    // argument of the band's call.
    converted.scale = settings.scale;
    converted.showLastValue = settings.showLastValue;
    for (LinkedSubplot* band : bands) {
        band->setYAxisSettings(converted, settings.fitMargin);
    }
}

void Plotter::Impl::setCameraSettings(const CameraSettings& settings, std::optional<int> linkedSubplotIdx) {
    checkCameraSettings(settings);
    for (LinkedSubplot* band : targetBands(linkedSubplotIdx)) {
        band->setCameraSettings(settings);
    }
}

void Plotter::Impl::setXLimits(std::optional<XLimit> min, std::optional<XLimit> max) {
    RenderManager& renderManager = activeRenderManager();
    // The top band's plots fix the data spacing every band shares.
    const JointPlotData& topData = renderManager.bands().front()->plots();
    if (!topData.hasPlots()) {
        throw std::runtime_error("Cannot set x limits before a plot has been added to linked subplot 0.");
    }
    const double delta = topData.getDelta();
    // A single point is no range: absent limits then lie half a spacing
    // beyond it, as far as the view pans past the data when limits are set.
    const double pad = topData.getNumDatapoints() == 1 ? 0.5 * delta : 0.0;
    const double lower = min ? utils_xLimitPosition(*min, XLimitEdge::lower, renderManager.sharedXData(), delta)
                             : topData.getDataMinX() - pad;
    const double upper = max ? utils_xLimitPosition(*max, XLimitEdge::upper, renderManager.sharedXData(), delta)
                             : topData.getDataMaxX() + pad;
    // Written as a negation so that a limit that is not a number is refused too; lower >= upper
    // would let it through. A single point at x 5 with a spacing of 1 and no limits given gets 4.5
    // to 5.5 and passes.
    if (!(lower < upper)) {
        throw std::invalid_argument("The lower x limit must lie below the upper x limit.");
    }

    // Every band gets the same range, because they share one x axis.
    for (const auto& band : renderManager.bands()) {
        band->setXRange(lower, upper);
    }
    renderManager.canvasState().setXLimits(lower, upper);
}

void Plotter::Impl::setYLimits(std::optional<double> min, std::optional<double> max,
                               std::optional<int> linkedSubplotIdx) {
    checkYLimits(min, max);
    // Limits are checked as double and stored as float. An absent limit stays absent and does not
    // become 0, which would be a real limit.
    const auto asFloat = [](std::optional<double> limit) -> std::optional<float> {
        return limit ? std::optional<float>(static_cast<float>(*limit)) : std::nullopt;
    };
    const std::vector<LinkedSubplot*> bands = targetBands(linkedSubplotIdx);
    // Asks all target bands before changing one; in a single loop, a refusal by the last band
    // would leave the earlier ones changed.
    for (const LinkedSubplot* band : bands) {
        if (const std::string refusal = band->yLimitsRefusal(min, max); !refusal.empty()) {
            throw std::invalid_argument(refusal);
        }
    }
    for (LinkedSubplot* band : bands) {
        band->setYLimits(asFloat(min), asFloat(max));
    }
    // Goes over all bands of the subplot, not just those whose limits changed.
    for (const auto& band : activeRenderManager().bands()) {
        band->retickY();
    }
}

void Plotter::Impl::pinYAxis(bool pin, std::optional<int> linkedSubplotIdx) {
    for (LinkedSubplot* band : targetBands(linkedSubplotIdx)) {
        band->pinYAxis(pin);
    }
}

void Plotter::Impl::linkYAxis(bool link) {
    RenderManager& renderManager = activeRenderManager();
    renderManager.canvasState().linkYAxes(link);
    // A linked drag pans every band's y, which the fit-to-view mode would undo.
    for (const auto& band : renderManager.bands()) {
        band->pinYAxis(false);
    }
}

// The colour is converted before the subplot is touched. A canvas without a RenderManager is no
// error here: the widget around it still takes the colour.
void Plotter::Impl::setBackgroundColor(const std::vector<float>& color) {
    const glm::vec4 converted = utils_colorToGlmVec(color);
    PlotWrapperWidget* window = activeSubplot();
    if (RenderManager* renderManager = window->canvas->renderManager()) {
        renderManager->canvasState().setBackgroundColor(converted);
    }
    window->setBackgroundColor(converted);
    window->canvas->requestFrame();
}

// These settings go to the canvas and not to a band, so no RenderManager is asked for. The check
// comes first, as in the two calls below.
void Plotter::Impl::setCrosshairSettings(const CrosshairSettings& settings) {
    checkCrosshairSettings(settings);
    activeSubplot()->canvas->setCrosshairSettings(settings);
}

void Plotter::Impl::setHoverValueSettings(const HoverValueSettings& settings) {
    checkHoverValueSettings(settings);
    activeSubplot()->canvas->setHoverValueSettings(settings);
}

void Plotter::Impl::setDrawLineSettings(const DrawLineSettings& settings) {
    checkDrawLineSettings(settings);
    activeSubplot()->canvas->setDrawLineSettings(settings);
}

// As with the other two texts, bad settings are refused before the subplot is reached.
void Plotter::Impl::setXLabel(const std::string& text, const AxisLabelSettings& settings) {
    checkLabelSettings(settings);
    activeSubplot()->setXLabel(text, settings);
}

void Plotter::Impl::setYLabel(const std::string& text, const AxisLabelSettings& settings) {
    checkLabelSettings(settings);
    activeSubplot()->setYLabel(text, settings);
}

void Plotter::Impl::setTitle(const std::string& text, const TitleLabelSettings& settings) {
    checkLabelSettings(settings);
    activeSubplot()->setTitle(text, settings);
}

// Checks the arguments by themselves first, then against the band and the x axis. The shared plot
// checks are left out because the number of markers is independent of the number of data points:
// three markers on an axis of 500 points are fine. Passing no dates leaves the axis's own dates
// alone.
void Plotter::Impl::scatter(const MarkerValues& markers, std::optional<ScatterSettings> settings,
                            int linkedSubplotIdx) {
    const ScatterSettings s = settings.value_or(ScatterSettings{});
    checkScatterArgs(markers.x, markers.n, s);
    const SharedXData& xData = activeRenderManager().sharedXData();
    checkScatterTarget(markers.x, *activeSubplot()->linkedSubplot(linkedSubplotIdx), xData);
    addPlot(linkedSubplotIdx, std::nullopt, ScatterKind::factory(s, markers));
}

void Plotter::Impl::setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings) {
    const size_t count = std::visit([](const auto& list) { return list.size(); }, entries);
    activeRenderManager();  // throws for a canvas without GL, whose bands cannot be resolved
    PlotWrapperWidget* window = activeSubplot();
    const JointPlotData& plots = window->linkedSubplot(linkedSubplotIdx)->plots();
    // Counts the plots utils_legendPlots selects, so the number of labels must match that
    // selection.
    const std::size_t labelled = utils_legendPlots(plots.plots).size();
    if (count != labelled) {
        throw std::invalid_argument(
            "The number of labels in the legend being set must equal the number of plots. \nThere are " +
            std::to_string(count) + " labels, but " + std::to_string(labelled) + " plots.");
    }
    // Only the item form carries colours of its own; plain labels have none to check.
    if (const auto* items = std::get_if<std::vector<LegendItem>>(&entries)) {
        checkLegendItemColors(*items);
    }
    checkLegendSettings(settings);
    // The canvas gets a position counted from the top: with three bands, -1 becomes 2.
    const int bandIndex = window->accountForNegativeIdx(linkedSubplotIdx);
    activeSubplot()->canvas->setLegend(std::move(entries), bandIndex, std::move(settings));
}

void Plotter::Impl::addLinkedSubplot(double heightProportion) {
    RenderManager& renderManager = activeRenderManager();
    // The top band pays for the new one and must keep a positive height.
    const double topHeight = renderManager.bands().front()->heightProportion();
    // A proportion equal to the top band's is refused as well, since nothing would be left of it:
    // with a top height of 0.6, 0.25 passes and 0.6 does not. isfinite is needed because both
    // comparisons are false for a value that is not a number.
    if (!std::isfinite(heightProportion) || heightProportion <= 0.0 || heightProportion >= topHeight) {
        throw std::invalid_argument(fmt::format(
            "Linked subplot height must be greater than 0 and below the top linked subplot's height {}, got {}.",
            topHeight, heightProportion));
    }
    renderManager.addLinkedSubplot(heightProportion);
}

void Plotter::Impl::resizeLinkedSubplots(const std::vector<double>& heights) {
    RenderManager& renderManager = activeRenderManager();
    // The count is tested before the values, so the check below sees one height for each band.
    if (heights.size() != renderManager.bands().size()) {
        throw std::runtime_error("Number of subplot heights must match the number of subplots");
    }
    checkLinkedSubplotHeights(heights);
    renderManager.resizeLinkedSubplots(heights);
}

// Refuses first, then shows the window and runs the loop, and finally replaces the used window
// with a fresh one. All refusals come before the window is touched, so a chart that cannot be
// shown can still be saved.
void Plotter::Impl::start() {
    if (QCoreApplication::instance() == nullptr) {
        requireWindow();  // throws: nothing can be shown without the application
    }
    if (handedToHost) {
        requireWindow();  // a host that deleted the chart is the reason to give
        throw std::runtime_error(
            "start() does not run a chart placed in a host application: the host's event loop drives it.");
    }
    if (HeadlessDisplay::isPrivate()) {
        throw std::runtime_error(
            "start() cannot show the window: no display server is reachable (DISPLAY and WAYLAND_DISPLAY are "
            "unset or refuse connections). saveImage() renders charts without one.");
    }
    if (mainWidget) {
        // The attribute is read when a window is shown, so the invisible window is hidden, changed
        // and shown again; changing it in place would not bring it onto the screen.
        mainWidget->hide();
        mainWidget->setAttribute(Qt::WA_DontShowOnScreen, false);
        mainWidget->show();
        bool destroyed = false;
        destroyedDuringStart = &destroyed;
        runUntilWindowCloses();
        if (destroyed) {
            return;  // deleted from inside the loop: nothing of this object is left
        }
        // The flag ends with this call. Left set, the pointer would make the destructor write to a
        // dead stack variable.
        destroyedDuringStart = nullptr;
    }

    // The pointers are dropped before deleteWindow destroys the widgets they point to.
    subplots.clear();
    {
        std::lock_guard lock(liveFeedsMutex);
        // No reason is set here, since the plotter goes on with a new window. Until a plot is
        // added again, feeding is refused for want of a plot.
        liveFeeds.clear();
    }
    deleteWindow();
    // The new window has just this cell. If the active subplot stayed at, say, row 2, column 1,
    // the next call would look up a cell that is not there.
    activeSubplotKey = {0, 0};
    setupMainWidget();
}

QWidget* Plotter::Impl::widget() {
    requireWindow();
    // Later calls must skip the steps below: hiding the widget again would make the chart
    // disappear from the host's window.
    if (handedToHost) {
        return mainWidget;
    }
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        // Without shared contexts the call can still go ahead if every canvas sits on a native
        // window; one widget canvas is enough to refuse it.
        const bool anyWidgetCanvas = std::any_of(subplots.begin(), subplots.end(),
                                                 [](const auto& entry) { return !entry.second->canvas->onNativeWindow(); });
        if (anyWidgetCanvas) {
            throw std::runtime_error(
                "Plotter::widget() needs an application that shares OpenGL contexts: set "
                "Qt::AA_ShareOpenGLContexts before making the QApplication. Without it Qt rebuilds the canvas's "
                "context, and drops the chart's plots, as the widget moves into the host's window.");
        }
    }
    // Set only once nothing can refuse any more, so that a failed call leaves start() usable. From
    // here on it also selects the reason recorded when the window is deleted.
    handedToHost = true;
    // The host shows it within its own window. Hidden by this plotter, not
    // by the host: a parent's show, or the host's layout, then shows it,
    // as Qt does for any widget it reparents.
    mainWidget->hide();
    mainWidget->setAttribute(Qt::WA_DontShowOnScreen, false);
    mainWidget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    return mainWidget;
}

void Plotter::Impl::linkX(Impl& other, int row, int col, int otherRow, int otherCol) {
    // Each cell is looked up in its own plotter, and a missing one throws before anything is
    // linked.
    PlotWrapperWidget& mine = subplotAt(row, col);
    PlotWrapperWidget& theirs = other.subplotAt(otherRow, otherCol);
    // Compares the widgets and not the positions: the same row and column in two plotters are two
    // different subplots.
    if (&mine == &theirs) {
        throw std::invalid_argument("A subplot cannot be linked to itself.");
    }
    XLinkGroup::link(*mine.canvas, *theirs.canvas);
    // The views agree from the start, not from the first move.
    mine.canvas->leadLinkedView();
}

void Plotter::Impl::unlinkX(int row, int col) { XLinkGroup::unlink(*subplotAt(row, col).canvas); }

// Path, settings, subplot and pixel size are all checked before anything is drawn. The path comes
// first because its ending selects the format.
void Plotter::Impl::saveImage(const std::string& path, int row, int col, const ImageSettings& settings) {
    const ImageFileFormat format = utils_imageFileFormat(path);
    checkImageSettings(settings);
    checkActiveSubplotExists(row, col);
    // Brings the widget's size up to date, as it stands in for an absent width or height below.
    settleLayout();
    PlotWrapperWidget& window = *subplots.at({row, col});
    if (window.canvas->renderManager() == nullptr) {
        throw std::runtime_error("The subplot has no OpenGL canvas to draw into.");
    }
    // Each side falls back by itself, so the proportions are not kept: a subplot of 800 by 600
    // with only a width of 1200 given becomes 1200 by 600.
    const QSize size(settings.width.value_or(window.width()), settings.height.value_or(window.height()));
    checkImagePixels(size, settings.scale, utils_maxSubplotImageSide(window));
    // The image is complete before the writer is called, so a failure while rendering touches no
    // file.
    utils_writeImageFile(utils_renderSubplotImage(window, size, settings.scale), path, format);
}

void Plotter::Impl::runUntilWindowCloses() {
    // Lives on this stack, not in the plotter, so it is still there to end the loop when the
    // plotter is deleted from inside it.
    const QuitWhenWindowCloses quitter(*mainWidget);
    QApplication::exec();
}

FrameBufferData Plotter::Impl::_grabFrameBuffer(int row, int col) {
    checkActiveSubplotExists(row, col);
    // Without this, a grid changed just before the call could be drawn at its earlier size.
    settleLayout();
    const QImage image =
        subplots.at({row, col})->canvas->grabFramebuffer().convertToFormat(QImage::Format_RGBA8888);

    FrameBufferData data{image.height(), image.width(), {}};
    // Four bytes per pixel in RGBA8888. Copying row by row packs the result whatever the image's
    // own row stride: 3 by 2 pixels give 12 bytes a row and 24 in all, with row 1 starting at byte
    // 12.
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    data.bytes.resize(rowBytes * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        std::copy_n(image.constScanLine(y), rowBytes, data.bytes.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    return data;
}

CandleDataCSV Plotter::Impl::_readDataFromCSV(const std::string& path) const {
    return utils_readCandleDataCSV(path);
}
