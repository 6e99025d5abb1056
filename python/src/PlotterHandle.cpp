/*
 * Connects Python calls to one Plotter and keeps alive the memory its plots view. A typical
 * plotting call checks the thread and the band index, converts the Python arguments, calls the
 * library and then stores the array owners and dates in the handle. bandCounts and activeKey
 * mirror the library's layout, so they change only after the matching library call has returned.
 * Live points are instead copied and passed on without a thread check. Plotters dropped on a
 * foreign thread go into a shared list that the GUI thread empties.
 */
#include "PlotterHandle.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "LiveArguments.h"
#include "ValueArguments.h"

namespace vexmira_python {

namespace {

// The static is set once, by whichever thread calls this first. That is the thread constructing
// the first PlotterHandle, since its constructor begins with checkGuiThread, and the choice then
// stands for the rest of the process, even after all plotters are gone.
bool onGuiThread() {
    static const std::thread::id guiThread = std::this_thread::get_id();
    return std::this_thread::get_id() == guiThread;
}

// A plotter whose last reference went on another thread, with the arrays it
// views: the GUI thread deletes the plotter first, then lets the arrays go.
struct Orphan {
    std::vector<py::object> arrays;
    std::deque<DatesArgument> dates;
    // Members are destroyed in reverse order of declaration, so the plotter has to stay last here:
    // placed above the arrays, it would outlive the memory its plots view.
    std::unique_ptr<Plotter> plotter;
};

// Guards the list of orphans, which any thread may add to and the GUI thread takes from.
std::mutex orphansMutex;
// Never destroyed: handles may be collected while the interpreter ends.
std::vector<Orphan*>& orphans() {
    static auto* waiting = new std::vector<Orphan*>();
    return *waiting;
}

// On the GUI thread, with or without the GIL.
void releaseOrphans() {
    std::vector<Orphan*> released;
    {
        // The list is only swapped out under the lock. A handle's destructor takes this mutex
        // while its thread holds the GIL, so waiting for the GIL below with the mutex still held
        // could deadlock the two threads.
        const std::lock_guard lock(orphansMutex);
        released.swap(orphans());
    }
    // With nothing waiting, the GIL is not touched, which keeps this cheap for checkGuiThread.
    // Once the interpreter has ended, the GIL can no longer be taken and the arrays' references
    // can no longer be dropped, so the orphans are left undeleted.
    if (released.empty() || !Py_IsInitialized()) {
        return;
    }
    // Deleting an orphan drops references to Python objects, which needs the GIL. Acquiring it
    // again is fine when the caller already holds it, as it does when coming from checkGuiThread;
    // the queued call from the event loop arrives without it.
    const py::gil_scoped_acquire acquire;
    for (Orphan* orphan : released) {
        delete orphan;
    }
}

// Qt widgets live on the thread that made the first plotter; a call from any
// other thread would corrupt them, so it is refused instead. Every call from
// the GUI thread first deletes the plotters handed to it.
void checkGuiThread() {
    if (!onGuiThread()) {
        throw std::runtime_error("Plotter calls must come from the thread that created the first Plotter.");
    }
    releaseOrphans();
}

// For 100 y values and 99 dates the error reads "dates has 99 entries but y has 100".
void checkSameLength(std::size_t count, std::size_t expected, const std::string& what, const std::string& other) {
    if (count != expected) {
        throw py::value_error(what + " has " + std::to_string(count) + " entries but " + other + " has " +
                              std::to_string(expected));
    }
}

// A numpy array that owns the vector's buffer, so the bytes are not copied.
template <typename Value>
py::array_t<Value> arrayOwning(std::vector<Value> values, std::vector<py::ssize_t> shape) {
    // The vector moves to the heap and a capsule becomes the array's base object. numpy keeps that
    // capsule alive for as long as the array or a view of it exists, and its deleter then frees
    // the vector. The product of shape must equal the number of values, which is not checked here;
    // the layout is row-major.
    auto* owned = new std::vector<Value>(std::move(values));
    const py::capsule release(owned, [](void* pointer) { delete static_cast<std::vector<Value>*>(pointer); });
    return py::array_t<Value>(shape, owned->data(), release);
}

IndicatorKind indicatorKindNamed(const std::string& name) {
    static const std::map<std::string, IndicatorKind> kinds = {
        {"sma", IndicatorKind::sma},   {"ema", IndicatorKind::ema},         {"wma", IndicatorKind::wma},
        {"bollinger", IndicatorKind::bollinger}, {"rsi", IndicatorKind::rsi}, {"macd", IndicatorKind::macd},
        {"vwap", IndicatorKind::vwap}, {"atr", IndicatorKind::atr}};
    // The match is exact and case-sensitive, so "SMA" is refused. A kind added to the map has to
    // be added to the error text by hand.
    const auto found = kinds.find(name);
    if (found == kinds.end()) {
        throw py::value_error("indicator kind must be one of \"sma\", \"ema\", \"wma\", \"bollinger\", \"rsi\", "
                              "\"macd\", \"vwap\", \"atr\"; got \"" + name + "\"");
    }
    return found->second;
}

}  // namespace

PlotterHandle::PlotterHandle(const PlotterArgs& args) {
    checkGuiThread();
    // The thread check comes first because it also fixes the GUI thread, and a refused call must
    // not create a widget. The new plotter starts with one band at (0, 0), matching activeKey's
    // initial value.
    plotter = std::make_unique<Plotter>(args);
    bandCounts[{0, 0}] = 1;
}

// Explicit, so the plotter is gone before the arrays it views whatever the
// member order becomes. Off the GUI thread (a collection, a feeding thread
// dropping the last reference) deleting the window would wait for the GUI
// thread forever, so the plotter and its arrays are handed over to it: its
// event loop or its next call releases them.
PlotterHandle::~PlotterHandle() {
    if (onGuiThread()) {
        plotter.reset();
        return;
    }
    {
        // The lock covers only the hand-over. The members are left empty by the moves, so their
        // own destruction afterwards touches neither widget nor arrays.
        const std::lock_guard lock(orphansMutex);
        orphans().push_back(new Orphan{std::move(arrays), std::move(dates), std::move(plotter)});
    }
    // The queued connection posts the release to the application's thread and returns at once, so
    // this thread never waits. Without an application object the orphan stays listed until the
    // next checkGuiThread on the GUI thread.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, &releaseOrphans, Qt::QueuedConnection);
    }
}

void PlotterHandle::addSubplot(int row, int col, int rowSpan, int colSpan) {
    checkGuiThread();
    plotter->addSubplot(row, col, rowSpan, colSpan);
    // try_emplace leaves an existing count alone: adding (0, 0) again when it has 3 bands keeps 3.
    // A new subplot starts with its one main band and becomes the active one.
    bandCounts.try_emplace({row, col}, 1);
    activeKey = {row, col};
}

void PlotterHandle::setActiveSubplot(int row, int col) {
    checkGuiThread();
    plotter->setActiveSubplot(row, col);
    activeKey = {row, col};
}

void PlotterHandle::addLinkedSubplot(double heightProportion) {
    checkGuiThread();
    plotter->addLinkedSubplot(heightProportion);
    // The main band is counted too, so the first linked subplot raises the count from 1 to 2 and
    // makes indices 0 and 1 valid.
    ++bandCounts[activeKey];
}

void PlotterHandle::resizeLinkedSubplots(const std::vector<double>& heights) {
    checkGuiThread();
    plotter->resizeLinkedSubplots(heights);
}

template <typename Plot>
void PlotterHandle::plotSeries(py::handle y, py::handle xDates, int linkedSubplotIdx, Plot plot) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    // All conversions and checks run before plot is called, so a bad argument raises with nothing
    // drawn. The locals keep the converted memory alive during the call, and the holds afterwards
    // extend that for the plot's lifetime. Dates that come out empty skip the length check and are
    // not stored.
    const FloatArray values = floatArrayFrom(y, "y");
    DatesArgument dateArgument = datesFrom(xDates, "dates");
    if (!dateArgument.empty()) checkSameLength(dateArgument.size(), values.size, "dates", "y");
    plot(values.data, values.size, dateArgument.xDates());
    hold(values.owner);
    hold(std::move(dateArgument));
}

void PlotterHandle::line(py::handle y, py::handle xDates, std::optional<LineSettings> settings,
                         int linkedSubplotIdx) {
    plotSeries(y, xDates, linkedSubplotIdx, [&](const float* values, std::size_t n, std::optional<XDates> dates) {
        // Moving settings out of the captured reference relies on plotSeries calling plot just
        // once.
        plotter->line(values, n, std::move(dates), std::move(settings), linkedSubplotIdx);
    });
}

void PlotterHandle::bar(py::handle y, py::handle xDates, std::optional<BarSettings> settings, int linkedSubplotIdx) {
    plotSeries(y, xDates, linkedSubplotIdx, [&](const float* values, std::size_t n, std::optional<XDates> dates) {
        plotter->bar(values, n, std::move(dates), std::move(settings), linkedSubplotIdx);
    });
}

int PlotterHandle::area(py::handle y, py::handle xDates, std::optional<AreaSettings> settings, int linkedSubplotIdx) {
    int number = 0;
    plotSeries(y, xDates, linkedSubplotIdx, [&](const float* values, std::size_t n, std::optional<XDates> dates) {
        number = plotter->area(values, n, std::move(dates), std::move(settings), linkedSubplotIdx);
    });
    return number;
}

int PlotterHandle::indicator(const std::string& kind, std::optional<IndicatorSettings> settings, int sourcePlotIdx,
                             int linkedSubplotIdx) {
    checkGuiThread();
    const IndicatorKind indicatorKind = indicatorKindNamed(kind);
    checkBandIndex(linkedSubplotIdx);
    // Missing settings become a default-constructed IndicatorSettings. Nothing is held, because
    // the call takes no array from Python.
    return plotter->indicator(indicatorKind, settings.value_or(IndicatorSettings{}), sourcePlotIdx, linkedSubplotIdx);
}

py::array_t<double> PlotterHandle::indicatorValues(int id, int output) {
    checkGuiThread();
    std::vector<double> values = plotter->indicatorValues(id, output);
    // The size is read before the move: argument evaluation order is unspecified, so reading it
    // inside the call could see an already emptied vector.
    const auto count = static_cast<py::ssize_t>(values.size());
    return arrayOwning(std::move(values), {count});
}

void PlotterHandle::candlestick(py::handle open, py::handle high, py::handle low, py::handle close,
                                py::handle xDates, std::optional<CandlestickSettings> settings,
                                int linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    const FloatArray o = floatArrayFrom(open, "open");
    const FloatArray h = floatArrayFrom(high, "high");
    const FloatArray l = floatArrayFrom(low, "low");
    const FloatArray c = floatArrayFrom(close, "close");
    // The other three columns are each compared with open, which makes all four equal in length.
    // The dates are then measured against open as well.
    checkSameLength(h.size, o.size, "high", "open");
    checkSameLength(l.size, o.size, "low", "open");
    checkSameLength(c.size, o.size, "close", "open");
    DatesArgument dateArgument = datesFrom(xDates, "dates");
    if (!dateArgument.empty()) checkSameLength(dateArgument.size(), o.size, "dates", "open");
    plotter->candlestick(o.data, o.size, h.data, h.size, l.data, l.size, c.data, c.size, dateArgument.xDates(),
                         std::move(settings), linkedSubplotIdx);
    for (const FloatArray* array : {&o, &h, &l, &c}) {
        hold(array->owner);
    }
    hold(std::move(dateArgument));
}

void PlotterHandle::scatter(py::handle x, py::handle y, std::optional<ScatterSettings> settings,
                            int linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    const FloatArray values = floatArrayFrom(y, "y");
    // x decides the overload: dates go to the library as strings or time points, anything else as
    // indices. Unlike in plotSeries, x is required, so its length is checked even when it is
    // empty.
    if (holdsDates(x)) {
        DatesArgument dateArgument = datesFrom(x, "x");
        checkSameLength(dateArgument.size(), values.size, "x", "y");
        if (dateArgument.strings) {
            plotter->scatter(*dateArgument.strings, values.data, values.size, std::move(settings), linkedSubplotIdx);
        } else {
            plotter->scatter(*dateArgument.timePoints, values.data, values.size, std::move(settings),
                             linkedSubplotIdx);
        }
        hold(std::move(dateArgument));
    } else {
        const IndexArray indices = indexArrayFrom(x, "x");
        checkSameLength(indices.size, values.size, "x", "y");
        plotter->scatter(indices.data, indices.size, values.data, values.size, std::move(settings),
                         linkedSubplotIdx);
        hold(indices.owner);
    }
    hold(values.owner);
}

void PlotterHandle::appendPoints(const py::sequence& plots, py::handle dates, py::handle markers, int row,
                                 int col) {
    // The conversion reads Python objects and so must finish before the GIL is released. The
    // release object takes the GIL back when the scope ends, also on an exception, before pybind11
    // returns to Python.
    LivePoints points = livePointsFrom(plots, dates, markers);
    const py::gil_scoped_release release;
    plotter->appendPoints(std::move(points), row, col);
}

void PlotterHandle::updateNewestPoint(const py::sequence& plots, py::handle markers, int row, int col) {
    // This call takes no dates, so None stands in for them.
    LivePoints point = livePointsFrom(plots, py::none(), markers);
    const py::gil_scoped_release release;
    plotter->updateNewestPoint(std::move(point), row, col);
}

void PlotterHandle::setXAxisSettings(const XAxisSettings& settings, std::optional<int> linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    plotter->setXAxisSettings(settings, linkedSubplotIdx);
}

void PlotterHandle::setYAxisSettings(const YAxisSettings& settings, std::optional<int> linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    plotter->setYAxisSettings(settings, linkedSubplotIdx);
}

void PlotterHandle::setCameraSettings(const CameraSettings& settings, std::optional<int> linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    plotter->setCameraSettings(settings, linkedSubplotIdx);
}

void PlotterHandle::setXLimits(py::handle min, py::handle max) {
    checkGuiThread();
    plotter->setXLimits(xLimitFrom(min, "min"), xLimitFrom(max, "max"));
}

void PlotterHandle::setYLimits(std::optional<double> min, std::optional<double> max,
                               std::optional<int> linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    plotter->setYLimits(min, max, linkedSubplotIdx);
}

void PlotterHandle::pinYAxis(bool pin, std::optional<int> linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    plotter->pinYAxis(pin, linkedSubplotIdx);
}

void PlotterHandle::linkYAxis(bool link) {
    checkGuiThread();
    plotter->linkYAxis(link);
}

void PlotterHandle::setBackgroundColor(py::handle color) {
    checkGuiThread();
    plotter->setBackgroundColor(colorFrom(color, "background color"));
}

void PlotterHandle::setCrosshairSettings(const CrosshairSettings& settings) {
    checkGuiThread();
    plotter->setCrosshairSettings(settings);
}

void PlotterHandle::setHoverValueSettings(const HoverValueSettings& settings) {
    checkGuiThread();
    plotter->setHoverValueSettings(settings);
}

void PlotterHandle::setDrawLineSettings(const DrawLineSettings& settings) {
    checkGuiThread();
    plotter->setDrawLineSettings(settings);
}

namespace {

DrawingPoint drawingPointFrom(py::handle x, double price, const std::string& what) {
    std::optional<XLimit> position = xLimitFrom(x, what);
    // xLimitFrom can return an empty value, which setXLimits passes on, but a drawing point cannot
    // do without an x.
    if (!position) {
        throw py::type_error(what + " must be an index, a string date or a datetime, not None");
    }
    return {std::move(*position), price};
}

}  // namespace

int PlotterHandle::addPriceLine(double price, const PriceLineSettings& settings, int linkedSubplotIdx) {
    checkGuiThread();
    return plotter->addPriceLine(price, settings, linkedSubplotIdx);
}

int PlotterHandle::addTrendLine(py::handle fromX, double fromPrice, py::handle toX, double toPrice,
                                const DrawLineSettings& settings, int linkedSubplotIdx) {
    checkGuiThread();
    return plotter->addTrendLine(drawingPointFrom(fromX, fromPrice, "start x"), drawingPointFrom(toX, toPrice, "end x"),
                                 settings, linkedSubplotIdx);
}

int PlotterHandle::addNote(py::handle x, double price, const std::string& text, const NoteSettings& settings,
                           int linkedSubplotIdx) {
    checkGuiThread();
    return plotter->addNote(drawingPointFrom(x, price, "note x"), text, settings, linkedSubplotIdx);
}

void PlotterHandle::removeDrawing(int id) {
    checkGuiThread();
    plotter->removeDrawing(id);
}

void PlotterHandle::clearDrawings() {
    checkGuiThread();
    plotter->clearDrawings();
}

std::string PlotterHandle::saveDrawings(int row, int col) {
    checkGuiThread();
    return plotter->saveDrawings(row, col);
}

void PlotterHandle::loadDrawings(const std::string& json, int row, int col) {
    checkGuiThread();
    plotter->loadDrawings(json, row, col);
}

void PlotterHandle::setXLabel(const std::string& text, std::optional<AxisLabelSettings> settings) {
    checkGuiThread();
    plotter->setXLabel(text, std::move(settings));
}

void PlotterHandle::setYLabel(const std::string& text, std::optional<AxisLabelSettings> settings) {
    checkGuiThread();
    plotter->setYLabel(text, std::move(settings));
}

void PlotterHandle::setTitle(const std::string& text, std::optional<TitleLabelSettings> settings) {
    checkGuiThread();
    plotter->setTitle(text, std::move(settings));
}

void PlotterHandle::setLegend(const py::sequence& entries, std::optional<LegendSettings> settings,
                              int linkedSubplotIdx) {
    checkGuiThread();
    checkBandIndex(linkedSubplotIdx);
    std::vector<std::string> labels;
    std::vector<LegendItem> items;
    for (py::handle entry : entries) {
        // The first entry fixes the kind for the rest. In a list of a label followed by a
        // LegendItem, the second entry fails both tests, because labels is no longer empty, and
        // raises. An empty sequence raises nothing and reaches the library as an empty list of
        // labels.
        if (py::isinstance<py::str>(entry) && items.empty()) {
            labels.push_back(entry.cast<std::string>());
        } else if (py::isinstance<LegendItem>(entry) && labels.empty()) {
            items.push_back(entry.cast<LegendItem>());
        } else {
            throw py::type_error("Legend entries must be all labels (str) or all LegendItem, got " +
                                 std::string(py::repr(entry)));
        }
    }
    if (items.empty()) {
        plotter->setLegend(std::move(labels), std::move(settings), linkedSubplotIdx);
    } else {
        plotter->setLegend(std::move(items), std::move(settings), linkedSubplotIdx);
    }
}

std::uintptr_t PlotterHandle::widgetAddress() {
    checkGuiThread();
    return reinterpret_cast<std::uintptr_t>(plotter->widget());
}

void PlotterHandle::linkX(PlotterHandle& other, int row, int col, int otherRow, int otherCol) {
    checkGuiThread();
    // One thread check covers both plotters, as each was created on the GUI thread.
    plotter->linkX(*other.plotter, row, col, otherRow, otherCol);
}

void PlotterHandle::unlinkX(int row, int col) {
    checkGuiThread();
    plotter->unlinkX(row, col);
}

void PlotterHandle::start() {
    checkGuiThread();
    // Python runs its Ctrl+C handler only between bytecodes, and none run while
    // the loop does: a timer in the loop asks for it, and a raised signal ends
    // the loop and is raised here.
    bool interrupted = false;
    QTimer signalCheck;
    QObject::connect(&signalCheck, &QTimer::timeout, [&interrupted] {
        const py::gil_scoped_acquire acquire;
        // A handler that raises leaves its Python error pending on this thread, where
        // error_already_set below picks it up after the loop. The flag keeps handlers from running
        // again while that error is pending. Python runs signal handlers only on its main thread;
        // elsewhere this check finds nothing.
        if (!interrupted && PyErr_CheckSignals() != 0) {
            interrupted = true;
            QCoreApplication::quit();
        }
    });
    signalCheck.start(std::chrono::milliseconds(100));
    {
        // The inner scope gives the GIL back before forgetPlots drops Python references and before
        // the pending error is thrown. During the loop, other Python threads can run and feed
        // points.
        const py::gil_scoped_release release;
        plotter->start();
    }
    forgetPlots();
    if (interrupted) {
        throw py::error_already_set();
    }
}

py::array_t<std::uint8_t> PlotterHandle::grab(int row, int col) {
    checkGuiThread();
    FrameBufferData frame = plotter->_grabFrameBuffer(row, col);
    // A frame 800 wide and 600 high gives the shape (600, 800, 4), so the buffer must hold
    // 1,920,000 bytes.
    return arrayOwning(std::move(frame.bytes), {frame.height, frame.width, 4});
}

void PlotterHandle::save(const std::string& path, int row, int col, std::optional<int> width,
                         std::optional<int> height, double scale) {
    checkGuiThread();
    plotter->saveImage(path, row, col, ImageSettings{width, height, scale});
}

py::tuple PlotterHandle::readCsv(const std::string& path) const {
    checkGuiThread();
    CandleDataCSV data = plotter->_readDataFromCSV(path);
    // Taken before the columns are moved, and used as the length of all four arrays.
    const auto rows = static_cast<py::ssize_t>(data.open.size());
    py::list dateList;
    for (const std::string& date : data.dates) {
        dateList.append(py::str(date));
    }
    return py::make_tuple(arrayOwning(std::move(data.open), {rows}), arrayOwning(std::move(data.high), {rows}),
                          arrayOwning(std::move(data.low), {rows}), arrayOwning(std::move(data.close), {rows}),
                          dateList);
}

py::list PlotterHandle::heldArrays() const {
    py::list list;
    // The list is new, but its entries are the held arrays themselves, not copies. A candlestick
    // adds four entries, and converted dates are not listed.
    for (const py::object& array : arrays) {
        list.append(array);
    }
    return list;
}

void PlotterHandle::checkBandIndex(int linkedSubplotIdx) const {
    // Negative indices count from the end. With 3 bands, -1 resolves to 2 and -3 to 0, while 3 and
    // -4 (which becomes -1) are refused.
    const int count = bandCounts.at(activeKey);
    const int resolved = linkedSubplotIdx < 0 ? linkedSubplotIdx + count : linkedSubplotIdx;
    if (resolved < 0 || resolved >= count) {
        throw py::value_error("linked_subplot_idx " + std::to_string(linkedSubplotIdx) +
                              " names no linked subplot: the active subplot has " + std::to_string(count) +
                              (count == 1 ? " linked subplot" : " linked subplots"));
    }
}

void PlotterHandle::checkBandIndex(std::optional<int> linkedSubplotIdx) const {
    // No index means the setting is not aimed at one band, so there is nothing to check.
    if (linkedSubplotIdx) {
        checkBandIndex(*linkedSubplotIdx);
    }
}

// Storing the array adds a reference to it and copies no data.
void PlotterHandle::hold(const py::array& array) { arrays.push_back(array); }

void PlotterHandle::hold(DatesArgument dateArgument) {
    if (!dateArgument.empty()) {
        // A deque does not move its existing entries on push_back, so dates held for earlier plots
        // keep their addresses.
        dates.push_back(std::move(dateArgument));
    }
}

// Must run with the GIL held and only once the plots are gone, since it frees the memory they
// view. The layout mirror returns to what the constructor set: one band at (0, 0), which is
// active.
void PlotterHandle::forgetPlots() {
    arrays.clear();
    dates.clear();
    bandCounts.clear();
    bandCounts[{0, 0}] = 1;
    activeKey = {0, 0};
}

}  // namespace vexmira_python
