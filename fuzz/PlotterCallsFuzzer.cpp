// Bytes decoded into a sequence of Plotter calls with arguments drawn from the
// bytes, synthesized mouse, wheel and key events, and grabbed frames in
// between. A crash, a sanitizer report, the process ending, or an exception
// other than the documented std::invalid_argument and std::runtime_error
// leaving a call is a failure.
//
// Inputs the interface defines as ending the process are not generated:
// band indices beyond the bands in the calls that end the process for them
// (the settings, scatter and legend calls, and negative indices below the
// first band in every call), and invalid colours where no check throws first (line, scatter and
// background colours). Every other argument, colours of the checked calls
// included, takes any value.

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <vexmira/Plotter.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"

namespace {

// Bounds the work of one input: run() stops after this many calls even when bytes are left.
constexpr int kMaxCalls = 48;
constexpr std::size_t kMaxPoints = 4096;
// Reached only by the repeated-byte branch of text(); its other branch stops at 64 characters.
constexpr std::size_t kMaxTextLength = 20000;

// number() takes one of these in a third of its draws, its only source of NaN and infinity. Zero
// stands first because an exhausted provider yields index 0.
const std::array<double, 14> kExtremes{0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       0.5,
                                       1e-300,
                                       1e300,
                                       -1e300,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::lowest(),
                                       std::numeric_limits<double>::denorm_min()};

// integer() picks from these on a true flag. The values at both ends of int are here so that
// arithmetic on an argument gets the chance to overflow.
const std::array<int, 12> kExtremeInts{0,  1,   -1,   2, 3, 50, 100, 101, 501, std::numeric_limits<int>::max(),
                                       std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1};

// sendEvent() needs this table because integer() yields none of these key codes: its small range
// and its extremes all miss them.
const std::array<int, 22> kKeys{Qt::Key_W,     Qt::Key_A,      Qt::Key_S,     Qt::Key_D,      Qt::Key_Q, Qt::Key_E,
                                Qt::Key_Z,     Qt::Key_C,      Qt::Key_M,     Qt::Key_R,      Qt::Key_G, Qt::Key_Shift,
                                Qt::Key_Enter, Qt::Key_Return, Qt::Key_Control, Qt::Key_Left, Qt::Key_Up, Qt::Key_Space,
                                Qt::Key_Escape, Qt::Key_F,     Qt::Key_Plus,  Qt::Key_Minus};

// Draws every argument from the bytes; runs dry into zeros and defaults.
class Arguments {
public:
    // Keeps a reference, so the provider must outlive this object. Every draw advances the same
    // stream, so adding, removing or reordering a draw changes what all later bytes of an input
    // mean.
    explicit Arguments(FuzzedDataProvider& bytes) : bytes(bytes) {}

    // False once the bytes have run out, which makes the false branch of every choice the one an
    // exhausted input takes.
    bool flag() { return bytes.ConsumeBool(); }

    // Half extremes, half small values from -4 to 8 that have a fair chance of naming a real row,
    // column, band or mode. With no bytes left the range yields its lower bound, -4.
    int integer() {
        return flag() ? kExtremeInts[bytes.ConsumeIntegralInRange<std::size_t>(0, kExtremeInts.size() - 1)]
                      : bytes.ConsumeIntegralInRange<int>(-4, 8);
    }

    // Mixes three scales: listed extremes, ordinary values between -2 and 2, and finite doubles of
    // any magnitude. An exhausted provider takes case 0 and index 0, which gives 0.0.
    double number() {
        switch (bytes.ConsumeIntegralInRange<int>(0, 2)) {
            case 0:
                return kExtremes[bytes.ConsumeIntegralInRange<std::size_t>(0, kExtremes.size() - 1)];
            case 1:
                return bytes.ConsumeFloatingPointInRange<double>(-2.0, 2.0);
            default:
                return bytes.ConsumeFloatingPoint<double>();
        }
    }

    // NaN and the infinities survive the narrowing, so float arguments meet them too.
    float single() { return static_cast<float>(number()); }

    // Favours short lengths: a quarter of the draws give 0 to 3 and a quarter 0 to 40, whatever
    // max is. The result can therefore exceed a small max: count(6) may return 40. Callers must
    // not use max as a bound for indexing.
    std::size_t count(std::size_t max) {
        switch (bytes.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                return bytes.ConsumeIntegralInRange<std::size_t>(0, 3);
            case 1:
                return bytes.ConsumeIntegralInRange<std::size_t>(0, 40);
            default:
                return bytes.ConsumeIntegralInRange<std::size_t>(0, max);
        }
    }

    // Builds n values that mostly look like prices or mostly do not, as the flags fall. A true
    // flag keeps a value within 5 of the base, so 95 to 105 for the base of 100; a false one takes
    // any float, NaN included.
    std::vector<float> series(std::size_t n) {
        std::vector<float> values(n);
        const float base = flag() ? single() : 100.0f;
        for (float& value : values) {
            value = flag() ? base + bytes.ConsumeFloatingPointInRange<float>(-5.0f, 5.0f) : single();
        }
        return values;
    }

    // One to four components, each from 0 to 1. The line, scatter and background calls must draw
    // from here and not from anyColor(), whose values may be out of range.
    std::vector<float> validColor() {
        std::vector<float> color(bytes.ConsumeIntegralInRange<std::size_t>(1, 4));
        for (float& component : color) {
            component = bytes.ConsumeFloatingPointInRange<float>(0.0f, 1.0f);
        }
        return color;
    }

    // Checked colours: any length, any value.
    std::vector<float> anyColor() {
        // Half the colours are well formed, so that calls also get past a colour check. The rest
        // have 0 to 6 components of any value, which covers empty and overlong colours.
        if (flag()) {
            return validColor();
        }
        std::vector<float> color(bytes.ConsumeIntegralInRange<std::size_t>(0, 6));
        for (float& component : color) {
            component = single();
        }
        return color;
    }

    // An absent colour leaves the choice to the plotter, which is a separate path from a given
    // one.
    std::optional<std::vector<float>> optionalColor() {
        return flag() ? std::optional<std::vector<float>>(anyColor()) : std::nullopt;
    }

    // A true flag repeats a single byte, so a text of up to 20000 characters costs only a few
    // bytes of input. The other branch takes up to 64 varied characters. Neither promises valid
    // UTF-8, and both can hold NUL or be empty.
    std::string text() {
        if (flag()) {
            return std::string(count(kMaxTextLength), static_cast<char>(bytes.ConsumeIntegral<std::uint8_t>()));
        }
        return bytes.ConsumeRandomLengthString(64);
    }

    // Clears the top bit of each byte, so 0xC3 becomes 0x43, the letter C. The length stays the
    // same, and control characters and NUL can still occur.
    std::string asciiText() {
        std::string value = text();
        for (char& c : value) {
            c = static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
        }
        return value;
    }

    // A true flag gives 0 or 1. Otherwise the cast takes whatever integer() returns, negative and
    // huge values included.
    Font font() { return static_cast<Font>(flag() ? bytes.ConsumeIntegralInRange<int>(0, 1) : integer()); }

    // The fixed names vary case, surrounding blanks and emptiness, which random text would seldom
    // hit; the other branch supplies arbitrary text.
    std::string weight() {
        static const std::array<const char*, 5> names{"bold", " Thin ", "extrabold", "semibold", ""};
        return flag() ? names[bytes.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)] : text();
    }

    // A true flag gives any 64-bit count of nanoseconds, far past and future included. Otherwise
    // the date falls on a whole day from 0 to 64 after the epoch: the factor is one day in
    // nanoseconds, so a drawn 3 means day three. So few days make repeated dates likely.
    TimePoint date() {
        return TimePoint(std::chrono::nanoseconds(flag() ? bytes.ConsumeIntegral<std::int64_t>()
                                                         : bytes.ConsumeIntegralInRange<std::int64_t>(0, 64) *
                                                               86'400'000'000'000LL));
    }

    // Public because CallSequence also draws ranges from it directly; those draws come from the
    // same stream as the ones made here.
    FuzzedDataProvider& bytes;
};

// What the plotter's calls have been given to view: kept alive until the
// plotter has gone.
struct HeldData {
    // Deques, because emplace_back() leaves references to earlier elements valid. The candlestick
    // call holds references to open, high, low and close while the later ones are still being
    // added; a vector of vectors could move them when it grows.
    std::deque<std::vector<float>> series;
    std::deque<std::vector<std::string>> stringDates;
    std::deque<std::vector<TimePoint>> timeDates;
    std::deque<std::vector<int>> indices;
};

// Turns the bytes into calls on one plotter. run() draws a call number, runOne() draws the
// arguments and makes the call, and data the plots view goes into the held storage. The active
// subplot and its band count are mirrored here, because the band indices must be chosen from what
// the plotter currently has.
class CallSequence {
public:
    CallSequence(FuzzedDataProvider& bytes, Plotter& plotter, HeldData& held)
        : args(bytes), plotter(plotter), held(held) {}

    // Ends at the call limit or when the bytes are used up. The try block sits inside the loop, so
    // a refused call costs only itself and the sequence goes on with the plotter in the state that
    // the refusal left behind.
    void run() {
        for (int call = 0; call < kMaxCalls && args.bytes.remaining_bytes() > 0; ++call) {
            try {
                // The upper bound must grow with the cases of runOne(). Number 22 has no case of
                // its own and falls to the default there, which grabs a frame.
                runOne(args.bytes.ConsumeIntegralInRange<int>(0, 22));
            } catch (const std::invalid_argument&) {
            } catch (const std::runtime_error&) {
            }
        }
        // Draws the final state once more, so that the effect of the last calls is rendered too.
        // It stands outside the try block: here even the two exception types accepted above escape
        // and fail the input.
        plotter._grabFrameBuffer(0, 0);
    }

private:
    // The bands of the active subplot, one when it is first asked about. try_emplace() leaves an
    // existing entry alone, so returning to a subplot finds its old count. The reference lets the
    // caller raise the count in place.
    int& bandCount() { return bands.try_emplace(active, 1).first->second; }

    // Any index, but never one the interface answers by ending the process.
    int plotBandIndex() {
        const int index = args.integer();
        // With two bands, -4 becomes -2, while 50 passes unchanged: only the negative side is
        // clamped.
        return index < -bandCount() ? -bandCount() : index;
    }
    // Covers both ways to name a band: three bands give -3 to 2. This relies on the mirrored count
    // matching the plotter's; a count that is too high would let through an index that ends the
    // process.
    int existingBandIndex() {
        const int n = bandCount();
        return args.bytes.ConsumeIntegralInRange<int>(-n, n - 1);
    }
    // No band at all is a case of its own for the settings calls, so half the draws leave it out.
    std::optional<int> settingsBandIndex() {
        return args.flag() ? std::nullopt : std::optional<int>(existingBandIndex());
    }

    // Dates for a series of n points: none, texts or time points. The length is n on a true flag
    // and otherwise drawn anew, so it can be shorter or longer than the series. The vectors live
    // in the held storage because the result refers to them.
    std::optional<XDates> dates(std::size_t n) {
        switch (args.bytes.ConsumeIntegralInRange<int>(0, 2)) {
            case 0:
                return std::nullopt;
            case 1: {
                std::vector<std::string>& dates = held.stringDates.emplace_back();
                const std::size_t count = args.flag() ? n : args.count(n + 2);
                // A true flag writes the row number, which gives distinct labels "0", "1", "2";
                // free text may repeat or be empty.
                for (std::size_t i = 0; i < count; ++i) {
                    dates.push_back(args.flag() ? std::to_string(i) : args.text());
                }
                // The view is made only after the vector is filled: a push_back afterwards could
                // move the elements it refers to.
                return XDates(VectorRef(dates));
            }
            default: {
                std::vector<TimePoint>& dates = held.timeDates.emplace_back();
                const std::size_t count = args.flag() ? n : args.count(n + 2);
                for (std::size_t i = 0; i < count; ++i) {
                    // A true flag puts row i on day i, so row 3 lies 72 hours after the epoch and
                    // such rows ascend. Drawn dates in between break the order and may repeat.
                    dates.push_back(args.flag() ? TimePoint(std::chrono::hours(24 * static_cast<long>(i % 100000))) : args.date());
                }
                return XDates(VectorRef(dates));
            }
        }
    }

    // Moves the values into the held storage and returns a reference to them there, which later
    // additions do not invalidate. Plots must be given this reference, not a local vector.
    const std::vector<float>& series(std::size_t n) { return held.series.emplace_back(args.series(n)); }

    // Takes and returns the settings by value, so the x and y axis cases can share it and each
    // assign the result to the common base part of their own type.
    AxisSettings axis(AxisSettings s) {
        // The three tick counts are drawn independently, so the minimum can exceed the maximum and
        // any of them can be negative.
        s.minNumTicks = args.integer();
        s.maxNumTicks = args.integer();
        s.initNumTicks = args.integer();
        s.showTicks = args.flag();
        s.tickLineWidth = args.single();
        s.tickHeight = args.single();
        s.showGridlines = args.flag();
        s.gridlineWidth = args.single();
        s.axisLineWidth = args.single();
        s.tickLabelDecimalPlaces = args.flag() ? std::optional<int>(args.integer()) : std::nullopt;
        s.gridlineColor = args.optionalColor();
        s.axisColor = args.optionalColor();
        s.fontColor = args.optionalColor();
        return s;
    }

    // Serves every settings type that has these four members, here those of axis labels and of the
    // title.
    template <typename Settings>
    Settings label() {
        Settings s;
        s.font = args.font();
        s.fontWeight = args.weight();
        s.fontSize = args.integer();
        s.color = args.optionalColor();
        return s;
    }

    LegendSettings legendSettings() {
        LegendSettings s;
        // Each measure keeps its default on a false flag, so an odd value usually appears among
        // ordinary ones instead of all ten being odd at once.
        for (float* field : {&s.scale, &s.xBoxPad, &s.yBoxPad, &s.itemWidth, &s.itemHeight, &s.xLeftPad, &s.xTextPad,
                             &s.xRightPad, &s.yInterLinePad, &s.yItemPad}) {
            if (args.flag()) {
                *field = args.single();
            }
        }
        s.font = args.font();
        s.fontSize = args.flag() ? args.integer() : 15;
        s.fontColor = args.optionalColor();
        s.backgroundColor = args.anyColor();
        s.modeBackground = args.flag();
        return s;
    }

    // Picks a visible canvas of any window, not necessarily one of the active subplot, or returns
    // null when there is none. The grab comes first because the widgets are searched for
    // afterwards. The widgets stay owned by Qt.
    CentralOpenGlWidget* canvas() {
        plotter._grabFrameBuffer(active.first, active.second);  // the subplot exists and is realised
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (PlotWrapperWidget* window : widget->findChildren<PlotWrapperWidget*>()) {
                if (window->canvas != nullptr && window->canvas->isVisible()) {
                    canvases.push_back(window->canvas);
                }
            }
        }
        if (canvases.empty()) {
            return nullptr;
        }
        CentralOpenGlWidget* chosen =
            canvases[args.bytes.ConsumeIntegralInRange<std::size_t>(0, canvases.size() - 1)];
        // Emptied before returning, so that the next search starts afresh and no widget pointer is
        // kept from one call to another.
        canvases.clear();
        return chosen;
    }

    // A true flag gives any coordinates, NaN and infinity included. Otherwise the point lies on
    // the canvas or up to 10 pixels outside it: a width of 200 allows x from -10 to 210. The
    // braces fix the order of the draws, x before y.
    QPointF point(const QWidget& canvas) {
        if (args.flag()) {
            return {args.number(), args.number()};
        }
        return {args.bytes.ConsumeFloatingPointInRange<double>(-10.0, canvas.width() + 10.0),
                args.bytes.ConsumeFloatingPointInRange<double>(-10.0, canvas.height() + 10.0)};
    }

    // Delivers one mouse, wheel or key event to a canvas. The events can live on the stack because
    // QApplication::sendEvent() handles them before it returns. Nothing pairs a press with a
    // release, so the widget meets releases without a press and presses that never end.
    void sendEvent() {
        CentralOpenGlWidget* target = canvas();
        if (target == nullptr) {
            return;
        }
        const QPointF at = point(*target);
        const QPointF global = target->mapToGlobal(at);
        static constexpr std::array<Qt::MouseButton, 4> buttons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                                Qt::NoButton};
        const Qt::MouseButton button = buttons[args.bytes.ConsumeIntegralInRange<std::size_t>(0, 3)];
        // Shift, Control, Alt, Meta, Keypad and GroupSwitch, in bits 25 to 30.
        const Qt::KeyboardModifiers modifiers(QFlag((args.bytes.ConsumeIntegral<std::uint8_t>() & 0x3F) << 25));
        // Numbers 4 and 5 both reach the default, so a third of the events are key events.
        switch (args.bytes.ConsumeIntegralInRange<int>(0, 5)) {
            case 0: {
                // The pressed button is also passed as the one held down, as Qt reports a press.
                QMouseEvent event(QEvent::MouseButtonPress, at, global, button, button, modifiers);
                QApplication::sendEvent(target, &event);
                break;
            }
            case 1: {
                // After a release no button is held, hence NoButton as the second button argument.
                QMouseEvent event(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, modifiers);
                QApplication::sendEvent(target, &event);
                break;
            }
            case 2: {
                // A move has no button of its own; the drawn one counts as held, which makes this
                // a drag, or a plain hover when NoButton was drawn.
                QMouseEvent event(QEvent::MouseMove, at, global, Qt::NoButton, button, modifiers);
                QApplication::sendEvent(target, &event);
                break;
            }
            case 3: {
                // Vertical scrolling only. The usual range of 720 either way is six notches of 120
                // units; the other branch sends the extremes of int.
                const QPoint delta(0, args.flag() ? args.integer() : args.bytes.ConsumeIntegralInRange<int>(-720, 720));
                QWheelEvent event(at, global, QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
                QApplication::sendEvent(target, &event);
                break;
            }
            default: {
                // Half the keys come from the table and half are raw integers, which need not be
                // key codes at all.
                const int key = args.flag() ? kKeys[args.bytes.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)]
                                            : args.integer();
                QKeyEvent event(args.flag() ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, QString(),
                                args.flag());
                QApplication::sendEvent(target, &event);
                break;
            }
        }
        // Runs what the event has queued, such as repaints. Skipping it half the time lets the
        // next call meet a plotter with that work still pending.
        if (args.flag()) {
            QApplication::processEvents();
        }
    }

    // Decodes the arguments of one call and makes it. The mirrored state is updated after the call
    // returns, so a call that throws leaves it as it was; keep that order when adding a case.
    void runOne(int call) {
        switch (call) {
            case 0: {
                // Row and column are kept in variables because they are needed twice: for the call
                // and, once it has succeeded, as the key of the active subplot.
                const int row = args.integer(), col = args.integer();
                plotter.addSubplot(row, col, args.integer(), args.integer());
                active = {row, col};
                break;
            }
            case 1: {
                const int row = args.integer(), col = args.integer();
                plotter.setActiveSubplot(row, col);
                // Switches the mirror as well, so that bandCount() now answers for this subplot.
                active = {row, col};
                break;
            }
            case 2:
                plotter.addLinkedSubplot(args.number());
                // Raised only after success. With one band before, the existing indices grow from
                // -1 to 0 into -2 to 1.
                ++bandCount();
                break;
            case 3: {
                // A true flag supplies exactly one height per band; otherwise the number of
                // heights is unrelated to the bands.
                std::vector<double> heights(args.flag() ? static_cast<std::size_t>(bandCount()) : args.count(6));
                for (double& height : heights) {
                    height = args.flag() ? args.bytes.ConsumeFloatingPointInRange<double>(0.0, 1.0) : args.number();
                }
                plotter.resizeLinkedSubplots(heights);
                break;
            }
            case 4: {
                const std::size_t n = args.count(kMaxPoints);
                LineSettings s;
                s.color = args.validColor();
                s.width = args.number();
                s.miterLimit = args.number();
                s.simpleLine = args.flag();
                // Series and dates go into the held storage before the call, since the plot goes
                // on viewing them after this case has ended.
                const std::vector<float>& y = series(n);
                const std::optional<XDates> d = dates(n);
                plotter.line(y.data(), y.size(), d, s, plotBandIndex());
                break;
            }
            case 5: {
                const std::size_t n = args.count(kMaxPoints);
                BarSettings s;
                s.color = args.anyColor();
                s.widthRatio = args.number();
                // An absent value and a given one are both drawn, as the bars may start at a
                // chosen value or be left to the default.
                s.minValue = args.flag() ? std::optional<float>(args.single()) : std::nullopt;
                const std::vector<float>& y = series(n);
                const std::optional<XDates> d = dates(n);
                plotter.bar(y.data(), y.size(), d, s, plotBandIndex());
                break;
            }
            case 6: {
                const std::size_t n = args.count(kMaxPoints);
                CandlestickSettings s;
                s.upColor = args.anyColor();
                s.downColor = args.anyColor();
                s.mode = args.integer();
                s.candleWidthRatio = args.number();
                s.capWidthRatio = args.number();
                s.lineWidth = args.number();
                s.miterLimit = args.number();
                s.simpleLine = args.flag();
                const std::vector<float>& open = series(n);
                // Only the highs may differ in length from the other three series, which is enough
                // to present mismatched candles while most of the call stays regular.
                const std::vector<float>& high = series(args.flag() ? n : args.count(n + 1));
                const std::vector<float>& low = series(n);
                const std::vector<float>& close = series(n);
                const std::optional<XDates> d = dates(n);
                plotter.candlestick(open.data(), open.size(), high.data(), high.size(), low.data(), low.size(),
                                    close.data(), close.size(), d, s, plotBandIndex());
                break;
            }
            case 7: {
                ScatterSettings s;
                s.shape = args.integer();
                s.color = args.validColor();
                s.fixedSize = args.flag();
                s.markerSizeFixed = args.number();
                s.markerSizeFree = args.number();
                // Kept shorter than the other plots, as each position is drawn on its own.
                const std::size_t n = args.count(64);
                const std::vector<float>& y = series(n);
                // One case for each kind of x position: row indices, date texts and time points.
                // The indices are passed by pointer and kept in the held storage, while the other
                // two are locals that end with the case.
                switch (args.bytes.ConsumeIntegralInRange<int>(0, 2)) {
                    case 0: {
                        std::vector<int>& x = held.indices.emplace_back();
                        for (std::size_t i = 0; i < n; ++i) {
                            x.push_back(args.integer());
                        }
                        plotter.scatter(x.data(), x.size(), y.data(), y.size(), s, existingBandIndex());
                        break;
                    }
                    case 1: {
                        std::vector<std::string> x;
                        for (std::size_t i = 0; i < n; ++i) {
                            // The number texts can match the row numbers that dates() writes as
                            // labels, so some markers find their date; free text mostly will not.
                            x.push_back(args.flag() ? std::to_string(args.integer()) : args.text());
                        }
                        plotter.scatter(x, y, s, existingBandIndex());
                        break;
                    }
                    default: {
                        std::vector<TimePoint> x;
                        for (std::size_t i = 0; i < n; ++i) {
                            // The remainder keeps the product within int: the largest int becomes
                            // day 83647, whereas 24 times the value itself would overflow.
                            x.push_back(args.flag() ? TimePoint(std::chrono::hours(24 * (args.integer() % 100000))) : args.date());
                        }
                        plotter.scatter(x, y, s, existingBandIndex());
                        break;
                    }
                }
                break;
            }
            case 8: {
                XAxisSettings s;
                // Assigns only the base part. The members that the x axis settings add keep their
                // defaults.
                static_cast<AxisSettings&>(s) = axis(s);
                plotter.setXAxisSettings(s, settingsBandIndex());
                break;
            }
            case 9: {
                YAxisSettings s;
                // As for the x axis, only the common part is replaced; the margin is drawn
                // separately below and otherwise keeps its default.
                static_cast<AxisSettings&>(s) = axis(s);
                if (args.flag()) {
                    s.fitMargin = args.number();
                }
                plotter.setYAxisSettings(s, settingsBandIndex());
                break;
            }
            case 10: {
                CameraSettings s;
                // Each speed is replaced or left at its default independently, so one odd speed
                // can act together with ordinary ones.
                for (double* speed : {&s.keyboardZoomSpeed, &s.mouseZoomSpeed, &s.keyboardPanSpeed, &s.mousePanSpeed,
                                      &s.wheelZoomSpeed}) {
                    if (args.flag()) {
                        *speed = args.number();
                    }
                }
                s.zoomFromEdge = args.flag();
                s.zoomFromEdgeToggle = args.flag();
                if (args.flag()) {
                    s.newestRoomPoints = args.number();
                }
                s.showShortSeriesWhole = args.flag();
                plotter.setCameraSettings(s, settingsBandIndex());
                break;
            }
            case 11: {
                // Each limit draws its own kind: absent, index, text or time point. The two ends
                // can therefore be of different kinds or in reverse order.
                const auto limit = [this]() -> std::optional<XLimit> {
                    switch (args.bytes.ConsumeIntegralInRange<int>(0, 3)) {
                        case 0:
                            return std::nullopt;
                        case 1:
                            return XLimit(args.integer());
                        case 2:
                            return XLimit(args.flag() ? std::to_string(args.integer()) : args.text());
                        default:
                            return XLimit(args.date());
                    }
                };
                // Drawn in a statement of its own, because the order in which function arguments
                // are evaluated is not fixed and the same bytes must give the same minimum.
                const std::optional<XLimit> min = limit();
                plotter.setXLimits(min, limit());
                break;
            }
            case 12: {
                // The two ends are independent, so either may be missing, NaN or on the wrong side
                // of the other.
                const auto limit = [this] { return args.flag() ? std::optional<double>(args.number()) : std::nullopt; };
                const std::optional<double> min = limit();
                const std::optional<double> max = limit();
                plotter.setYLimits(min, max, settingsBandIndex());
                break;
            }
            case 13:
                // The two y axis switches share this number; only pinning takes a band.
                if (args.flag()) {
                    plotter.pinYAxis(args.flag(), settingsBandIndex());
                } else {
                    plotter.linkYAxis(args.flag());
                }
                break;
            case 14:
                plotter.setBackgroundColor(args.validColor());
                break;
            case 15: {
                CrosshairSettings s;
                s.on = args.flag();
                s.font = args.font();
                s.fontSize = args.flag() ? args.integer() : 10;
                s.lineWidth = args.number();
                s.lineColor = args.optionalColor();
                s.backgroundColor = args.optionalColor();
                s.fontColor = args.optionalColor();
                plotter.setCrosshairSettings(s);
                break;
            }
            case 16: {
                HoverValueSettings s;
                s.mode = args.integer();
                s.font = args.font();
                s.fontSize = args.flag() ? args.integer() : 10;
                s.fontColor = args.optionalColor();
                s.backgroundColor = args.optionalColor();
                s.borderColor = args.optionalColor();
                plotter.setHoverValueSettings(s);
                break;
            }
            case 17: {
                DrawLineSettings s;
                s.lineWidth = args.single();
                s.color = args.optionalColor();
                plotter.setDrawLineSettings(s);
                break;
            }
            case 18: {
                // The same text may go to the x label, the y label or the title, so all three meet
                // long, empty and non-UTF-8 texts.
                const std::string text = args.text();
                switch (args.bytes.ConsumeIntegralInRange<int>(0, 2)) {
                    case 0:
                        plotter.setXLabel(text, label<AxisLabelSettings>());
                        break;
                    case 1:
                        plotter.setYLabel(text, label<AxisLabelSettings>());
                        break;
                    default:
                        plotter.setTitle(text, label<TitleLabelSettings>());
                        break;
                }
                break;
            }
            case 19: {
                const std::size_t n = args.count(8);
                const int band = existingBandIndex();
                // Chooses between the two legend forms: plain labels, which may hold any bytes,
                // and items with colours of their own, whose texts stay ASCII. Their number need
                // not match the plots in the band.
                if (args.flag()) {
                    std::vector<std::string> labels;
                    for (std::size_t i = 0; i < n; ++i) {
                        labels.push_back(args.flag() ? args.asciiText() : args.text());
                    }
                    plotter.setLegend(labels, legendSettings(), band);
                } else {
                    std::vector<LegendItem> items;
                    for (std::size_t i = 0; i < n; ++i) {
                        items.push_back({args.asciiText(), args.anyColor(), args.anyColor()});
                    }
                    plotter.setLegend(items, legendSettings(), band);
                }
                break;
            }
            // Two numbers for events make them twice as likely as any other single call.
            case 20:
            case 21:
                sendEvent();
                break;
            default:
                // Row and column are arbitrary here, so the grab is also asked for subplots that
                // were never added.
                plotter._grabFrameBuffer(args.integer(), args.integer());
                break;
        }
    }

    Arguments args;
    // Neither the plotter nor the held data is owned; both must outlive the sequence.
    Plotter& plotter;
    HeldData& held;
    // The subplot that the calls without a row and column act on, as mirrored from cases 0 and 1.
    // It starts at the first one.
    std::pair<int, int> active{0, 0};
    // Band counts by row and column, filled by bandCount() on first use.
    std::map<std::pair<int, int>, int> bands;
    // Working list of canvas(), empty between its calls.
    std::vector<CentralOpenGlWidget*> canvases;
};

}  // namespace

// Runs one input from start to end with a plotter of its own, so that no plot or setting carries
// over to the next input. Construction draws from the front of the decisions, and the call
// sequence continues with the same provider.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider bytes(data, size);
    // Declared outside the inner block, so the plotter inside it is destroyed first and its plots
    // do not outlive the data they view.
    HeldData held;
    {
        // Left empty on a false flag, which exercises construction without any arguments.
        std::optional<PlotterArgs> plotterArgs;
        if (bytes.ConsumeBool()) {
            // Small windows keep each frame cheap; the extreme sizes go through
            // the checks of the constructor.
            PlotterArgs a;
            // The ranges here and below start at -1, so each value can fall just below zero as
            // well as in the ordinary range.
            a.width = bytes.ConsumeIntegralInRange<int>(-1, 900);
            a.height = bytes.ConsumeIntegralInRange<int>(-1, 700);
            a.colorMode = static_cast<ColorMode>(bytes.ConsumeIntegralInRange<int>(-1, 2));
            a.msaaSamples = bytes.ConsumeIntegralInRange<int>(-1, 4);
            a.font = static_cast<Font>(bytes.ConsumeIntegralInRange<int>(-1, 2));
            a.fontSize = bytes.ConsumeBool() ? bytes.ConsumeIntegralInRange<int>(-1, 600) : 12;
            a.yAxisOnRight = bytes.ConsumeBool();
            a.yAxisMarginPx = bytes.ConsumeIntegralInRange<int>(-1, 1000);
            a.xAxisMarginPx = bytes.ConsumeIntegralInRange<int>(-1, 1000);
            plotterArgs = a;
        }
        // An optional lets the construction happen inside the try block while the plotter lives on
        // after it.
        std::optional<Plotter> plotter;
        try {
            // Refused arguments end the input normally. Only std::invalid_argument is accepted at
            // this point; a std::runtime_error, which run() tolerates from a call, escapes here.
            plotter.emplace(plotterArgs);
        } catch (const std::invalid_argument&) {
            return 0;
        }
        CallSequence(bytes, *plotter, held).run();
    }
    return 0;
}
