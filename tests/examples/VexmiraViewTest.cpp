#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vexmira/Plotter.h>

namespace {

int countColor(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qRed(image.pixel(x, y)) == qRed(color) && qGreen(image.pixel(x, y)) == qGreen(color) &&
                     qBlue(image.pixel(x, y)) == qBlue(color);
        }
    }
    return count;
}

TEST(VexmiraView, ScreenshotShowsRisingAndFallingCandles) {
    Plotter plotter;  // provides the application for QProcess
    QTemporaryDir directory;
    const QString png = directory.filePath("chart.png");
    QProcess view;
    view.start(VEXMIRA_VIEW_PATH, {"--screenshot", png});
    ASSERT_TRUE(view.waitForFinished(60000));
    ASSERT_EQ(view.exitCode(), 0) << view.readAllStandardError().toStdString();

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(countColor(image, qRgb(8, 153, 129)), 1000) << "no up candles";
    EXPECT_GT(countColor(image, qRgb(244, 52, 68)), 1000) << "no down candles";
}

TEST(VexmiraView, UnreadableFileFailsWithAMessage) {
    Plotter plotter;
    QProcess view;
    view.start(VEXMIRA_VIEW_PATH, {"/nonexistent/candles.csv", "--screenshot", "/tmp/never.png"});
    ASSERT_TRUE(view.waitForFinished(60000));
    EXPECT_EQ(view.exitCode(), 1);
    EXPECT_NE(view.readAllStandardError().indexOf("Can not open file"), -1);
}

}  // namespace
