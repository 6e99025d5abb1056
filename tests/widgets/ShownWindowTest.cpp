#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <vector>

#include "support/PlotterWidgets.h"
#include "support/SineWave.h"

// A chart shown on screen, as start() shows it: the top-level window's own
// parts (background, title) around the canvas's frame.
namespace {

constexpr QRgb kBackground = qRgb(51, 153, 76);

// Processes events until a frame has come and then none for quietMs.
void settle(CentralOpenGlWidget& canvas, int quietMs) {
    int shown = 0;
    const auto connection = QObject::connect(&canvas, &CentralOpenGlWidget::frameShown, [&] { ++shown; });
    QElapsedTimer quiet;
    quiet.start();
    int seen = 0;
    while (quiet.elapsed() < quietMs || shown == 0) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (shown != seen) {
            seen = shown;
            quiet.restart();
        }
    }
    QObject::disconnect(connection);
}

void showAndSettle(QWidget& window, CentralOpenGlWidget& canvas, int quietMs) {
    // As start() shows it: realised off screen until now.
    window.hide();
    window.setAttribute(Qt::WA_DontShowOnScreen, false);
    window.show();
    settle(canvas, quietMs);
}

struct ShownChart {
    explicit ShownChart(CanvasKind kind) {
        PlotterArgs args;
        args.width = 420;
        args.height = 300;
        args.canvas = kind;
        plotter = std::make_unique<Plotter>(args);
        plotter->setBackgroundColor({51 / 255.0f, 153 / 255.0f, 76 / 255.0f, 1.0f});
        TitleLabelSettings title;
        title.fontSize = 20;
        title.color = std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f};
        plotter->setTitle("Shown", title);
        plotter->line(values);
        window = plotterWindow();
        canvas = firstSubplot().canvas;
        showAndSettle(*window, *canvas, 500);
    }

    QRect canvasRect() const { return QRect(canvas->mapTo(window, QPoint()), canvas->size()); }
    QRect titleRect() const {
        QLabel& label = *firstSubplot().titleLabel;
        return QRect(label.mapTo(window, QPoint()), label.size());
    }

    std::vector<float> values = sineWave(200);
    std::unique_ptr<Plotter> plotter;
    QWidget* window = nullptr;
    CentralOpenGlWidget* canvas = nullptr;
};

int countOf(const QImage& image, const QRect& rect, QRgb color) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            count += (image.pixel(x, y) & 0xffffff) == (color & 0xffffff) ? 1 : 0;
        }
    }
    return count;
}

QImage screenOf(const ShownChart& chart) {
    return chart.window->screen()->grabWindow(chart.window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of the screen under the canvas that differ from a frame grabbed now.
int screenPixelsOffTheFrame(const ShownChart& chart) {
    const QImage screen = screenOf(chart);
    const QRect canvas = chart.canvasRect();
    const QImage frame = chart.canvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(frame.size(), canvas.size());
    EXPECT_TRUE(screen.rect().contains(canvas));
    if (frame.size() != canvas.size() || !screen.rect().contains(canvas)) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            differing += screen.pixel(canvas.left() + x, canvas.top() + y) != frame.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

class ShownWindow : public testing::TestWithParam<CanvasKind> {};

TEST_P(ShownWindow, ShowsTheTitleOnTheBackgroundAboveTheCanvas) {
    ShownChart chart(GetParam());
    const QImage screen = screenOf(chart);
    ASSERT_EQ(screen.size(), chart.window->size());
    const QRect title = chart.titleRect();
    ASSERT_GT(title.height(), 10);
    ASSERT_LE(title.bottom(), chart.canvasRect().top());
    const int titleArea = title.width() * title.height();
    EXPECT_GT(countOf(screen, title, kBackground), titleArea / 2) << "the title's background is missing";
    EXPECT_GT(countOf(screen, title, qRgb(255, 255, 255)), 20) << "the title's text is missing";
}

// Grabbed frames are painted anew into the frame buffer; the screen shows
// the frame buffer the window composes, which must be the same one.
TEST_P(ShownWindow, ShowsTheCanvasFrameUnderTheTitle) {
    ShownChart chart(GetParam());
    EXPECT_EQ(screenPixelsOffTheFrame(chart), 0) << "the screen under the canvas is not the canvas's frame";
}

// A resize makes the frame buffer anew: the screen follows the new one.
TEST_P(ShownWindow, ShowsTheCanvasFrameAfterTheWindowIsResized) {
    ShownChart chart(GetParam());
    chart.window->resize(480, 340);
    settle(*chart.canvas, 500);
    ASSERT_EQ(chart.window->size(), QSize(480, 340));
    EXPECT_EQ(screenPixelsOffTheFrame(chart), 0) << "the screen under the canvas is not the canvas's frame";
}

INSTANTIATE_TEST_SUITE_P(Canvases, ShownWindow, testing::Values(CanvasKind::widget, CanvasKind::nativeWindow),
                         [](const testing::TestParamInfo<CanvasKind>& info) {
                             return info.param == CanvasKind::widget ? "Widget" : "NativeWindow";
                         });

// The native window covers the canvas, so the top-level window's backing
// store is painted around it only: the pages under it are never written and
// cost no memory (a window-sized image on a full-screen chart). The window
// system hands the store over as a fresh shared-memory image, all zeros.
TEST(ShownNativeWindow, PaintsTheWindowsStoreAroundTheCanvasNotUnderIt) {
    ShownChart chart(CanvasKind::nativeWindow);
    QPaintDevice* device = chart.window->backingStore()->paintDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->devType(), QInternal::Image);
    const QImage& store = *static_cast<QImage*>(device);
    ASSERT_EQ(store.depth(), 32);
    EXPECT_GT(countOf(store, chart.titleRect(), kBackground), 0) << "the title's background is not in the store";
    const QRect canvas = chart.canvasRect();
    int written = 0;
    for (int y = canvas.top(); y <= canvas.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(store.constScanLine(y));
        for (int x = canvas.left(); x <= canvas.right(); ++x) {
            written += row[x] != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(written, 0) << "the widgets under the canvas were painted into the window's store";
}

}  // namespace
