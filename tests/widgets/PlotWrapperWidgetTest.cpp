/*
 * Checks the widget around a canvas: where its grid puts the labels, how the vertical label
 * measures and paints itself, and how band indices resolve. The layout and label tests run once
 * for each side of the y axis. Tests that call firstSubplot() build a Plotter beforehand, since
 * the helper is given none to look in.
 */
#include "widgets/PlotWrapperWidget.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include "support/PlotterWidgets.h"
#include "widgets/VerticalLabel.h"

namespace {

class YLabelSide : public testing::TestWithParam<bool> {};

TEST_P(YLabelSide, LabelsStartHiddenAndTheYLabelSitsOnTheAxisSide) {
    PlotterArgs args;
    args.yAxisOnRight = GetParam();
    Plotter plotter(args);
    PlotWrapperWidget& window = firstSubplot();

    EXPECT_FALSE(window.titleLabel->isVisible());
    EXPECT_FALSE(window.xLabel->isVisible());
    EXPECT_FALSE(window.yLabel->isVisible());
    EXPECT_EQ(window.yLabel->yAxisOnRight, GetParam());

    auto* layout = qobject_cast<QGridLayout*>(window.layout());
    int row, column, rowSpan, columnSpan;
    layout->getItemPosition(layout->indexOf(window.yLabel), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    // The canvas keeps column 1 in both cases, so the label goes to column 2 on its right or
    // column 0 on its left.
    EXPECT_EQ(column, GetParam() ? 2 : 0);
    layout->getItemPosition(layout->indexOf(window.canvas), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    layout->getItemPosition(layout->indexOf(window.titleLabel), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, YLabelSide, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Right" : "Left"; });

// Bounding box of the dark pixels of a rendered label.
QRect inkBox(const QImage& image) {
    // A default QRect is null and uniting it with a pixel gives that pixel, so an image without
    // dark pixels returns an invalid box, which the caller asserts against.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST_P(YLabelSide, VerticalLabelIsSizedAndPaintedAlongTheAxis) {
    Plotter plotter;  // provides the application
    VerticalLabel label("Price in USD", nullptr, GetParam());
    label.setStyleSheet("color: black; background: white;");

    const QSize text = label.fontMetrics().size(Qt::TextSingleLine, label.text());
    // Height and width trade places because the text is turned by a quarter.
    EXPECT_EQ(label.sizeHint(), QSize(text.height(), text.width()));
    // Any length: a longer text elides instead of growing the window.
    EXPECT_EQ(label.minimumSizeHint(), QSize(text.height(), 0));

    label.resize(label.sizeHint() + QSize(4, 4));
    const QRect ink = inkBox(label.grab().toImage());
    ASSERT_TRUE(ink.isValid()) << "nothing painted";
    EXPECT_GT(ink.height(), 3 * ink.width()) << "the text must run vertically";
}

class BandIndexResolution : public testing::Test {
protected:
    void SetUp() override {
        // Two linked subplots under the main one make three bands, so the valid indices are 0 to
        // 2, or -3 to -1 from the bottom.
        plotter = std::make_unique<Plotter>();
        plotter->addLinkedSubplot(0.3);
        plotter->addLinkedSubplot(0.3);
    }
    std::unique_ptr<Plotter> plotter;
};

TEST_F(BandIndexResolution, NegativeIndicesCountFromTheBottom) {
    const PlotWrapperWidget& window = firstSubplot();
    // Counted from three bands: 3 - 1 = 2, and below 3 - 3 = 0.
    EXPECT_EQ(window.accountForNegativeIdx(-1), 2);
    EXPECT_EQ(window.accountForNegativeIdx(-3), 0);
    EXPECT_EQ(window.accountForNegativeIdx(5), 5) << "non-negative indices pass through unchecked";
    EXPECT_EQ(window.linkedSubplot(-1).get(), firstRenderManager().bands()[2].get());
    EXPECT_EQ(window.linkedSubplot(0).get(), firstRenderManager().bands()[0].get());
}

TEST_F(BandIndexResolution, IndicesBeyondTheBandsEndTheProcess) {
    // The call runs in a child process, so its exit leaves the test run alive. -4 is the first
    // index out of range, as 3 - 4 is below zero.
    EXPECT_EXIT(firstSubplot().accountForNegativeIdx(-4), testing::ExitedWithCode(1),
                "The negative index -4is bigger than the number of subplots: 3");
    // accountForNegativeIdx lets 5 through, so the upper bound is checked on the linkedSubplot
    // path.
    EXPECT_EXIT(firstSubplot().linkedSubplot(5), testing::ExitedWithCode(1),
                "CRITICAL ERROR: The `linkedSubplotIdx`: 5 is larger than the number of plots: 3");
}

}  // namespace
