/*
 * Forwards the public plotting calls to an Impl held by unique pointer and adds little logic of
 * its own. Overloads are folded into common argument shapes: line, bar, area and candlestick calls
 * end in impl->plot with the kind's record as template argument, scatter calls in impl->scatter.
 * Arrays travel as pointers and lengths, so they must stay alive and unchanged in size during the
 * call. Missing label, title, legend and image settings become default records here, whereas the
 * plot calls pass their optionals on. Destruction depends on the thread it happens on.
 */
#include "api/Plotter.h"

#include "api/GuiThreadHandover.h"
#include "api/LegendArgsValidation.h"
#include "api/SettingsValidation.h"
#include "api/StringValidation.h"
#include "api/PlotterImpl.h"

// A missing args becomes a default PlotterArgs. Impl is built right here, so if its constructor
// throws, no Plotter comes into being.
Plotter::Plotter(std::optional<PlotterArgs> args) : impl(std::make_unique<Impl>(args.value_or(PlotterArgs{}))) {}

// On the GUI thread the body does nothing and impl is destroyed as a member right afterwards. On
// any other thread the deletion is handed to GuiThreadHandover instead.
Plotter::~Plotter() {
    if (!GuiThreadHandover::onGuiThread()) {
        // release() empties impl before the member destructors run; with get() in its place the
        // Impl would be deleted twice.
        GuiThreadHandover::hand([released = impl.release()] { delete released; });
    }
}

void Plotter::addSubplot(int row, int col, int rowSpan, int colSpan) { impl->addSubplot(row, col, rowSpan, colSpan); }

void Plotter::setActiveSubplot(int row, int col) { impl->setActiveSubplot(row, col); }

void Plotter::addLinkedSubplot(double heightProportion) { impl->addLinkedSubplot(heightProportion); }

void Plotter::resizeLinkedSubplots(std::vector<double> heights) { impl->resizeLinkedSubplots(heights); }

namespace {

// A view of the vector's storage, not a copy: it dangles once the vector is resized or destroyed.
// An empty vector gives n = 0 and a pointer that must not be read.
SeriesValues seriesOf(const VectorRef<float>& y) { return {y.get().data(), y.get().size()}; }

}  // namespace

// dates and settings go on still optional, so plot can tell a missing one from a default one.
void Plotter::line(VectorRef<float> y, std::optional<XDates> dates, std::optional<LineSettings> settings,
                   int linkedSubplotIdx) {
    impl->plot<LineKind>(seriesOf(y), dates, settings, linkedSubplotIdx);
}

// y must point to n readable floats; the length is taken on trust, as a bare pointer carries none.
void Plotter::line(const float* y, size_t n, std::optional<XDates> dates, std::optional<LineSettings> settings,
                   int linkedSubplotIdx) {
    impl->plot<LineKind>({y, n}, dates, settings, linkedSubplotIdx);
}

// Lets a caller give settings without naming dates; plot then sees the same arguments as for a
// dated call with nullopt.
void Plotter::line(VectorRef<float> y, std::optional<LineSettings> settings, int linkedSubplotIdx) {
    impl->plot<LineKind>(seriesOf(y), std::nullopt, settings, linkedSubplotIdx);
}

// The bar overloads mirror those of line. The template argument makes the difference: BarKind
// brings a real settings check, where LineKind's is empty.
void Plotter::bar(VectorRef<float> y, std::optional<XDates> dates, std::optional<BarSettings> settings,
                  int linkedSubplotIdx) {
    impl->plot<BarKind>(seriesOf(y), dates, settings, linkedSubplotIdx);
}

void Plotter::bar(const float* y, size_t n, std::optional<XDates> dates, std::optional<BarSettings> settings,
                  int linkedSubplotIdx) {
    impl->plot<BarKind>({y, n}, dates, settings, linkedSubplotIdx);
}

void Plotter::bar(VectorRef<float> y, std::optional<BarSettings> settings, int linkedSubplotIdx) {
    impl->plot<BarKind>(seriesOf(y), std::nullopt, settings, linkedSubplotIdx);
}

// Both vector overloads of area go through the pointer overload, so the returned number is worked
// out in one place.
int Plotter::area(VectorRef<float> y, std::optional<XDates> dates, std::optional<AreaSettings> settings,
                  int linkedSubplotIdx) {
    return area(y.get().data(), y.get().size(), std::move(dates), std::move(settings), linkedSubplotIdx);
}

int Plotter::area(const float* y, size_t n, std::optional<XDates> dates, std::optional<AreaSettings> settings,
                  int linkedSubplotIdx) {
    // plot runs first, as the inner call, and fedPlotNumber turns its result into the number the
    // caller gets. If plot throws, no number is produced.
    return impl->fedPlotNumber(impl->plot<AreaKind>({y, n}, dates, settings, linkedSubplotIdx));
}

int Plotter::area(VectorRef<float> y, std::optional<AreaSettings> settings, int linkedSubplotIdx) {
    return area(y.get().data(), y.get().size(), std::nullopt, std::move(settings), linkedSubplotIdx);
}

namespace {

// Spreads four vectors into pointer and length pairs for the three vector overloads. Each length
// is passed separately, so vectors of unequal size are not cut to the shortest, and the mismatch
// stays visible to CandlestickKind::checkValues.
void plotCandles(Plotter& plotter, const std::vector<float>& open, const std::vector<float>& high,
                 const std::vector<float>& low, const std::vector<float>& close, std::optional<XDates> dates,
                 std::optional<CandlestickSettings> settings, int linkedSubplotIdx) {
    plotter.candlestick(open.data(), open.size(), high.data(), high.size(), low.data(), low.size(), close.data(),
                        close.size(), dates, settings, linkedSubplotIdx);
}

}  // namespace

// This overload and the next differ only in the type of date. Wrapping the dates in XDates gives
// both the same type, so they can share plotCandles.
void Plotter::candlestick(VectorRef<float> open, VectorRef<float> high, VectorRef<float> low, VectorRef<float> close,
                          VectorRef<std::string> dates, std::optional<CandlestickSettings> settings,
                          int linkedSubplotIdx) {
    plotCandles(*this, open.get(), high.get(), low.get(), close.get(), XDates(dates), settings, linkedSubplotIdx);
}

void Plotter::candlestick(VectorRef<float> open, VectorRef<float> high, VectorRef<float> low, VectorRef<float> close,
                          VectorRef<TimePoint> dates, std::optional<CandlestickSettings> settings,
                          int linkedSubplotIdx) {
    plotCandles(*this, open.get(), high.get(), low.get(), close.get(), XDates(dates), settings, linkedSubplotIdx);
}

// Without dates, plotCandles receives nullopt in their place, just as the undated line and bar
// overloads pass it to plot.
void Plotter::candlestick(VectorRef<float> open, VectorRef<float> high, VectorRef<float> low, VectorRef<float> close,
                          std::optional<CandlestickSettings> settings, int linkedSubplotIdx) {
    plotCandles(*this, open.get(), high.get(), low.get(), close.get(), std::nullopt, settings, linkedSubplotIdx);
}

// All candlestick overloads end here. The braces fill CandleArrays by position, so open, high, low
// and close must keep this order; swapping two of them would compile and draw wrong candles.
void Plotter::candlestick(const float* open, size_t nOpen, const float* high, size_t nHigh, const float* low,
                          size_t nLow, const float* close, size_t nClose, std::optional<XDates> dates,
                          std::optional<CandlestickSettings> settings, int linkedSubplotIdx) {
    impl->plot<CandlestickKind>({open, nOpen, high, nHigh, low, nLow, close, nClose}, dates, settings,
                                linkedSubplotIdx);
}

// Appending and updating share feedPoints and differ only in the Change value. points is taken by
// value and moved on, so a caller who passes a temporary pays for no copy here.
void Plotter::appendPoints(LivePoints points, int row, int col) {
    impl->feedPoints(LiveFeed::Change::Append, std::move(points), row, col);
}

void Plotter::updateNewestPoint(LivePoints point, int row, int col) {
    impl->feedPoints(LiveFeed::Change::UpdateNewest, std::move(point), row, col);
}

// A missing linkedSubplotIdx is passed on as it is, here and in the other setters that take an
// optional one, so Impl decides what its absence means.
void Plotter::setXAxisSettings(XAxisSettings settings, std::optional<int> linkedSubplotIdx) {
    impl->setXAxisSettings(settings, linkedSubplotIdx);
}

void Plotter::setYAxisSettings(YAxisSettings settings, std::optional<int> linkedSubplotIdx) {
    impl->setYAxisSettings(settings, linkedSubplotIdx);
}

void Plotter::setCameraSettings(CameraSettings settings, std::optional<int> linkedSubplotIdx) {
    impl->setCameraSettings(settings, linkedSubplotIdx);
}

// Takes no linked subplot index, unlike setYLimits: the x limits are not set for one band alone.
void Plotter::setXLimits(std::optional<XLimit> min, std::optional<XLimit> max) { impl->setXLimits(min, max); }

void Plotter::setYLimits(std::optional<double> min, std::optional<double> max, std::optional<int> linkedSubplotIdx) {
    impl->setYLimits(min, max, linkedSubplotIdx);
}

void Plotter::pinYAxis(bool pin, std::optional<int> linkedSubplotIdx) { impl->pinYAxis(pin, linkedSubplotIdx); }

void Plotter::linkYAxis(bool link) { impl->linkYAxis(link); }

void Plotter::setBackgroundColor(std::vector<float> color) { impl->setBackgroundColor(color); }

void Plotter::setCrosshairSettings(CrosshairSettings settings) { impl->setCrosshairSettings(settings); }

void Plotter::setHoverValueSettings(HoverValueSettings settings) { impl->setHoverValueSettings(settings); }

void Plotter::setDrawLineSettings(DrawLineSettings settings) { impl->setDrawLineSettings(settings); }

int Plotter::addPriceLine(double price, PriceLineSettings settings, int linkedSubplotIdx) {
    return impl->addPriceLine(price, settings, linkedSubplotIdx);
}

// Like addPriceLine and addNote, returns Impl's number unchanged.
int Plotter::addTrendLine(DrawingPoint from, DrawingPoint to, DrawLineSettings settings, int linkedSubplotIdx) {
    return impl->addTrendLine(from, to, settings, linkedSubplotIdx);
}

int Plotter::addNote(DrawingPoint at, std::string text, NoteSettings settings, int linkedSubplotIdx) {
    return impl->addNote(at, text, settings, linkedSubplotIdx);
}

void Plotter::removeDrawing(int id) { impl->removeDrawing(id); }

void Plotter::clearDrawings() { impl->clearDrawings(); }

std::string Plotter::saveDrawings(int row, int col) { return impl->saveDrawings(row, col); }

// json is only a view, so the text behind it must stay alive until the call returns.
void Plotter::loadDrawings(std::string_view json, int row, int col) { impl->loadDrawings(json, row, col); }

// Leaving the settings out has the same effect as passing a default-built record, because Impl
// receives a full record either way. setYLabel and setTitle work alike, the title with a settings
// type of its own.
void Plotter::setXLabel(std::string text, std::optional<AxisLabelSettings> settings) {
    impl->setXLabel(text, settings.value_or(AxisLabelSettings{}));
}

void Plotter::setYLabel(std::string text, std::optional<AxisLabelSettings> settings) {
    impl->setYLabel(text, settings.value_or(AxisLabelSettings{}));
}

void Plotter::setTitle(std::string text, std::optional<TitleLabelSettings> settings) {
    impl->setTitle(text, settings.value_or(TitleLabelSettings{}));
}

// The length of x travels inside StdPtrVector, while n is the length of y. Keeping both lets a
// difference between them be noticed further on.
void Plotter::scatter(VectorRef<int> x, VectorRef<float> y, std::optional<ScatterSettings> settings,
                      int linkedSubplotIdx) {
    impl->scatter({StdPtrVector<int>{x.get().data(), x.get().size()}, y.get().data(), y.get().size()}, settings,
                  linkedSubplotIdx);
}

// std::cref passes a reference to the dates instead of copying the strings, so x must outlive its
// use by Impl. n counts the y values and is independent of x.size().
void Plotter::scatter(const std::vector<std::string>& x, const float* y, size_t n,
                      std::optional<ScatterSettings> settings, int linkedSubplotIdx) {
    impl->scatter({std::cref(x), y, n}, settings, linkedSubplotIdx);
}

void Plotter::scatter(const std::vector<TimePoint>& x, const float* y, size_t n, std::optional<ScatterSettings> settings,
                      int linkedSubplotIdx) {
    impl->scatter({std::cref(x), y, n}, settings, linkedSubplotIdx);
}

void Plotter::scatter(const std::vector<std::string>& x, VectorRef<float> y,
                      std::optional<ScatterSettings> settings, int linkedSubplotIdx) {
    impl->scatter({std::cref(x), y.get().data(), y.get().size()}, settings, linkedSubplotIdx);
}

void Plotter::scatter(const std::vector<TimePoint>& x, VectorRef<float> y,
                      std::optional<ScatterSettings> settings, int linkedSubplotIdx) {
    impl->scatter({std::cref(x), y.get().data(), y.get().size()}, settings, linkedSubplotIdx);
}

// nx belongs to x and ny to y; ny becomes the n of MarkerValues.
void Plotter::scatter(const int* x, size_t nx, const float* y, size_t ny, std::optional<ScatterSettings> settings,
                      int linkedSubplotIdx) {
    impl->scatter({StdPtrVector<int>{x, nx}, y, ny}, settings, linkedSubplotIdx);
}

void Plotter::setLegend(std::vector<std::string> labels, std::optional<LegendSettings> settings,
                        int linkedSubplotIdx) {
    // All labels are checked before Impl is called, so a label that makes the check throw leaves
    // the present legend alone. The move has to come after this loop, which still reads the
    // labels.
    for (const std::string& label : labels) {
        checkStringIsValid(label);
    }
    impl->setLegend(std::move(labels), linkedSubplotIdx, settings.value_or(LegendSettings{}));
}

void Plotter::setLegend(std::vector<LegendItem> items, std::optional<LegendSettings> settings, int linkedSubplotIdx) {
    // Looks at the label of each item only; the items then go on whole, colours included.
    for (const LegendItem& item : items) {
        checkStringIsValid(item.label);
    }
    impl->setLegend(std::move(items), linkedSubplotIdx, settings.value_or(LegendSettings{}));
}

void Plotter::start() { impl->start(); }

QWidget* Plotter::widget() { return impl->widget(); }

// other is const, but that covers only its pointer and not the Impl behind it, so *other.impl can
// still be passed as a modifiable Impl.
void Plotter::linkX(const Plotter& other, int row, int col, int otherRow, int otherCol) {
    impl->linkX(*other.impl, row, col, otherRow, otherCol);
}

void Plotter::unlinkX(int row, int col) { impl->unlinkX(row, col); }

// Missing settings become a default ImageSettings, so Impl has no optional to deal with.
void Plotter::saveImage(const std::string& path, int row, int col, std::optional<ImageSettings> settings) {
    impl->saveImage(path, row, col, settings.value_or(ImageSettings{}));
}

FrameBufferData Plotter::_grabFrameBuffer(int row, int col) { return impl->_grabFrameBuffer(row, col); }

// settings is a plain record here rather than an optional, so there is no default to fill in.
int Plotter::indicator(IndicatorKind kind, IndicatorSettings settings, int sourcePlotIdx, int linkedSubplotIdx) {
    return impl->indicator(kind, settings, sourcePlotIdx, linkedSubplotIdx);
}

std::vector<double> Plotter::indicatorValues(int id, int output) { return impl->indicatorValues(id, output); }

CandleDataCSV Plotter::_readDataFromCSV(const std::string& path) const { return impl->_readDataFromCSV(path); }
