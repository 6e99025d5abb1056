#include "overlays/Legend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/BandFrame.h"

namespace {

constexpr int kPoints = 20;

// A band whose plots lie near its bottom, without gridlines, so the legend's
// corner shows nothing but the legend on the background.
class LegendFrame : public BandFrame {
public:
    LegendFrame() { hideGridlines(); }

    void grabLowData() {
        setView({0.0, 1.0, -1.0, 100.0});
        grab();
    }

    const Legend& legend() { return *band().shownLegend(); }

    // The frame pixel fromRight pixels left of the plot area's right edge and
    // fromTop pixels below its top edge.
    std::array<int, 2> areaPixel(double fromRight, double fromTop) {
        return {static_cast<int>(std::floor(plotWidth() - fromRight)), static_cast<int>(std::floor(fromTop))};
    }
    std::array<int, 4> areaAt(double fromRight, double fromTop) {
        const auto [column, row] = areaPixel(fromRight, fromTop);
        return pixelAt(frame, column, row);
    }

    glm::vec4 background() { return configs().backgroundColor; }

    const std::vector<float> zeros = std::vector<float>(kPoints, 0.0f);
    const std::vector<float> ones = std::vector<float>(kPoints, 1.0f);
};

std::vector<float> colorVector(glm::vec4 c) { return {c.r, c.g, c.b, c.a}; }

bool within(const std::array<int, 4>& pixel, glm::vec4 color, int tolerance) {
    const std::array<int, 4> expected = rgba(color);
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(pixel[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

// Along the middle row of swatch `index`, its left colour runs into its right
// one, laid over the background where translucent.
void expectSwatchRuns(LegendFrame& frame, int index, glm::vec4 left, glm::vec4 right) {
    const LegendRect swatch = frame.legend().getLayout().swatch(index);
    const double start = frame.plotWidth() - swatch.fromRight;
    const int row = frame.areaPixel(0.0, swatch.fromTop + swatch.height / 2)[1];
    for (double along : {0.05, 0.5, 0.95}) {
        const int column = static_cast<int>(std::floor(start + along * swatch.width));
        const float t = static_cast<float>((column + 0.5 - start) / swatch.width);
        const glm::vec4 color = left + (right - left) * t;
        const glm::vec4 expected(glm::vec3(color) * color.a + glm::vec3(frame.background()) * (1.0f - color.a), 1.0f);
        EXPECT_TRUE(within(pixelAt(frame.frame, column, row), expected, 2)) << "at " << along << " of the swatch";
    }
}

TEST(Legend, SwatchesShowThePlotColoursAndACandleSwatchBlendsFromUpToDown) {
    const glm::vec4 lineColor{0.2f, 0.4f, 0.9f, 1.0f};
    const glm::vec4 up{0.0f, 0.8f, 0.2f, 1.0f};
    const glm::vec4 down{0.9f, 0.1f, 0.3f, 1.0f};
    LegendFrame frame;
    LineSettings line;
    line.color = colorVector(lineColor);
    CandlestickSettings candles;
    candles.upColor = colorVector(up);
    candles.downColor = colorVector(down);
    frame.plotter.line(frame.ones, line);
    frame.plotter.candlestick(frame.zeros, frame.ones, frame.zeros, frame.ones, candles);
    frame.plotter.setLegend(std::vector<std::string>{"Line", "Candles"});
    frame.grabLowData();

    const LegendRect lineSwatch = frame.legend().getLayout().swatch(0);
    EXPECT_THAT(frame.areaAt(lineSwatch.fromRight - lineSwatch.width / 2, lineSwatch.fromTop + lineSwatch.height / 2),
                IsColor(lineColor));

    expectSwatchRuns(frame, 1, up, down);
}

TEST(Legend, AnAreaSwatchRunsFromItsLineColourToItsTranslucentFill) {
    const glm::vec4 color{0.2f, 0.4f, 0.9f, 1.0f};
    constexpr float kFillAlpha = 0.25f;
    LegendFrame frame;
    AreaSettings area;
    area.color = colorVector(color);
    area.fillAlpha = kFillAlpha;
    frame.plotter.area(frame.ones, area);
    frame.plotter.setLegend(std::vector<std::string>{"Area"});
    frame.grabLowData();

    expectSwatchRuns(frame, 0, color, glm::vec4(glm::vec3(color), kFillAlpha));
}

TEST(Legend, LongLabelsAreDrawnWholeInsideTheBox) {
    const glm::vec4 box{0.85f, 0.85f, 1.0f, 1.0f};
    LegendFrame frame;
    for (int i = 0; i < 3; ++i) {
        frame.plotter.line(frame.zeros);
    }
    LegendSettings settings;
    settings.font = Font::Consola;  // every label has the width of the widest
    settings.fontColor = {1.0f, 0.0f, 0.0f};
    settings.backgroundColor = colorVector(box);
    frame.plotter.setLegend(std::vector<std::string>{"Close prices", "Moving avg 9", "Volume total"}, settings);
    frame.grabLowData();

    const LegendLayout& layout = frame.legend().getLayout();
    const LegendRect boxRect = layout.box();
    const auto [boxLeft, boxTop] = frame.areaPixel(boxRect.fromRight, boxRect.fromTop);
    const auto [boxRight, boxBottom] =
        frame.areaPixel(boxRect.fromRight - boxRect.width, boxRect.fromTop + boxRect.height);
    // Everything drawn in the corner lies in the box. The rightmost columns
    // hold the y axis.
    for (int row = 0; row < boxBottom + 20; ++row) {
        for (int column = boxLeft - 20; column < static_cast<int>(frame.plotWidth()) - 2; ++column) {
            if (!testing::Value(pixelAt(frame.frame, column, row), IsColor(frame.background()))) {
                EXPECT_TRUE(column >= boxLeft && column <= boxRight && row >= boxTop && row <= boxBottom)
                    << "drawn outside the box at column " << column << ", row " << row;
            }
        }
    }
    // The last quarter of every label is inked: the text of all three lines
    // went into the glyph buffer.
    const double labelLeft = frame.plotWidth() - layout.textFromRight();
    // The widest label ends the right pad before the box's right edge.
    const double labelWidth = layout.textFromRight() - (boxRect.fromRight - boxRect.width) - settings.xRightPad;
    for (int line = 0; line < 3; ++line) {
        int ink = 0;
        const int top = static_cast<int>(layout.lineTop(line));
        for (int row = top; row < top + static_cast<int>(layout.lineStep()); ++row) {
            for (int column = static_cast<int>(labelLeft + 0.75 * labelWidth); column < labelLeft + labelWidth;
                 ++column) {
                const std::array<int, 4> p = pixelAt(frame.frame, column, row);
                ink += p[0] > 200 && p[2] < 150 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 5) << "line " << line;
    }
}

TEST(Legend, ANewLegendReplacesTheOldOne) {
    const glm::vec4 first{0.9f, 0.2f, 0.6f, 1.0f};
    const glm::vec4 second{0.1f, 0.7f, 0.7f, 1.0f};
    LegendFrame frame;
    frame.plotter.line(frame.zeros);
    const auto swatchCentre = [&frame] {
        const LegendRect swatch = frame.legend().getLayout().swatch(0);
        return frame.areaAt(swatch.fromRight - swatch.width / 2, swatch.fromTop + swatch.height / 2);
    };

    frame.plotter.setLegend(std::vector<LegendItem>{{"A much longer first label", colorVector(first), colorVector(first)}});
    frame.grabLowData();
    ASSERT_THAT(swatchCentre(), IsColor(first));

    frame.plotter.setLegend(std::vector<LegendItem>{{"B", colorVector(second), colorVector(second)}});
    frame.grabLowData();
    EXPECT_THAT(swatchCentre(), IsColor(second));
    int firstPixels = 0;
    for (int row = 0; row < frame.frame.height; ++row) {
        for (int column = 0; column < frame.frame.width; ++column) {
            firstPixels += testing::Value(pixelAt(frame.frame, column, row), IsColor(first)) ? 1 : 0;
        }
    }
    EXPECT_EQ(firstPixels, 0);
}

// The data lies near the bottom: a bottom-left legend covers it with its
// own opaque box, and the top-right corner shows nothing but the background.
TEST(Legend, SitsInTheCornerItsSettingsName) {
    const glm::vec4 box{0.3f, 0.8f, 0.8f, 1.0f};
    const glm::vec4 swatchColor{0.9f, 0.5f, 0.1f, 1.0f};
    LegendFrame frame;
    frame.plotter.line(frame.zeros);
    LegendSettings settings;
    settings.backgroundColor = colorVector(box);
    settings.corner = LegendCorner::bottomLeft;
    frame.plotter.setLegend(std::vector<LegendItem>{{"Close", colorVector(swatchColor), colorVector(swatchColor)}},
                            settings);
    frame.grabLowData();

    const LegendLayout& layout = frame.legend().getLayout();
    const LegendRect rect = layout.box();
    const int areaHeight = static_cast<int>(frame.plotHeight());
    // Inside the box's left pad, one pixel above its bottom edge.
    const int column = static_cast<int>(rect.fromRight - rect.width) + 2;
    const int row = areaHeight - static_cast<int>(rect.fromTop) - 2;
    EXPECT_THAT(pixelAt(frame.frame, column, row), IsColor(box));
    EXPECT_THAT(frame.areaAt(rect.fromRight - 2.0, rect.fromTop + 2.0), IsColor(frame.background()));
}

// Bars fill the band under the legend: the box's fill shows over them as its
// alpha says. By default the box is transparent.
struct BoxFillCase {
    const char* name;
    std::function<void(LegendSettings&)> change;
    float backgroundShare;  // of the band's background in the pixel; the rest is the bar or the box colour
    std::optional<glm::vec4> boxColor;
};

class LegendBoxFill : public testing::TestWithParam<BoxFillCase> {};

TEST_P(LegendBoxFill, ShowsWhatLiesUnderTheBoxAsItsAlphaSays) {
    const glm::vec4 barColor{0.9f, 0.2f, 0.1f, 1.0f};
    const std::vector<float> high(kPoints, 100.0f);
    LegendFrame frame;
    BarSettings bars;
    bars.color = colorVector(barColor);
    bars.widthRatio = 1.0;
    frame.plotter.bar(high, bars);
    LegendSettings settings;
    GetParam().change(settings);
    frame.plotter.setLegend({"Volume"}, settings);
    frame.setView({0.0, 0.5, -1.0, 100.0});
    frame.grab();

    const LegendRect box = frame.legend().getLayout().box();
    // Inside the box, three pixels from its top-left corner (fromRight is the
    // distance of its left edge): no swatch, no text.
    const std::array<int, 4> pixel = frame.areaAt(box.fromRight - 3.0, box.fromTop + 3.0);
    const glm::vec4 under = GetParam().boxColor.value_or(barColor);
    const float share = GetParam().backgroundShare;
    const glm::vec4 expected = share * frame.background() + (1.0f - share) * under;
    EXPECT_TRUE(within(pixel, glm::vec4(glm::vec3(expected), 1.0f), 3))
        << pixel[0] << "," << pixel[1] << "," << pixel[2];
}

INSTANTIATE_TEST_SUITE_P(
    Fills, LegendBoxFill,
    testing::Values(BoxFillCase{"TransparentByDefault", [](LegendSettings&) {}, 0.0f, std::nullopt},
                    BoxFillCase{"OwnColour", [](LegendSettings& s) { s.backgroundColor = {0.0f, 0.0f, 1.0f}; }, 0.0f,
                                glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)},
                    BoxFillCase{"ModeBackground",
                                [](LegendSettings& s) {
                                    s.backgroundColor = {0.0f, 0.0f, 1.0f};
                                    s.modeBackground = true;
                                },
                                0.85f, std::nullopt}),
    [](const testing::TestParamInfo<BoxFillCase>& info) { return std::string(info.param.name); });

// Glyphs are rasterised at the device pixel ratio, and the swatch and pads
// grow with them.
void checkSwatchAtPixelRatioTwo() {
    setenv("QT_SCALE_FACTOR", "2", 1);
    const glm::vec4 color{0.1f, 0.5f, 0.9f, 1.0f};
    LegendFrame frame;
    if (firstRenderManager().viewport().pixelRatio() != 2.0) {
        std::exit(3);
    }
    frame.plotter.line(frame.zeros);
    frame.plotter.setLegend(std::vector<LegendItem>{{"Ratio two", colorVector(color), colorVector(color)}});
    frame.grabLowData();
    const LegendRect swatch = frame.legend().getLayout().swatch(0);
    const int row = frame.areaPixel(0.0, swatch.fromTop + swatch.height / 2)[1];
    int width = 0;
    for (int column = 0; column < frame.frame.width; ++column) {
        width += testing::Value(pixelAt(frame.frame, column, row), IsColor(color)) ? 1 : 0;
    }
    const int column = frame.areaPixel(swatch.fromRight - swatch.width / 2, 0.0)[0];
    int height = 0;
    for (int r = 0; r < frame.frame.height; ++r) {
        height += testing::Value(pixelAt(frame.frame, column, r), IsColor(color)) ? 1 : 0;
    }
    // Twice the default swatch of 35 by 7.5 pixels.
    std::exit(width == 70 && std::abs(height - 15) <= 1 ? 0 : 2);
}

TEST(LegendHighDpi, SwatchGrowsWithThePixelRatio) {
    EXPECT_EXIT(checkSwatchAtPixelRatioTwo(), testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// A series that rises into the top-right corner: by default the legend gives
// way to its newest points and sits top left; told not to, it stays.
class LegendAvoidingData : public testing::TestWithParam<bool> {};

TEST_P(LegendAvoidingData, GivesWayToTheNewestData) {
    const bool avoid = GetParam();
    const glm::vec4 swatchColor{0.9f, 0.2f, 0.6f, 1.0f};
    LegendFrame frame;
    std::vector<float> rising(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        rising[static_cast<std::size_t>(i)] = static_cast<float>(i) * 99.0f / (kPoints - 1);
    }
    frame.plotter.line(rising);
    LegendSettings settings;
    settings.avoidData = avoid;
    frame.plotter.setLegend(std::vector<LegendItem>{{"Rising", colorVector(swatchColor), colorVector(swatchColor)}},
                            settings);
    frame.setView({-0.5 / kPoints, (kPoints - 0.5) / kPoints, 0.0, 100.0});
    frame.grab();
    int left = 0;
    int right = 0;
    const int half = static_cast<int>(frame.plotWidth() / 2);
    for (int row = 0; row < static_cast<int>(frame.plotHeight() / 4); ++row) {
        for (int column = 0; column < 2 * half; ++column) {
            if (testing::Value(pixelAt(frame.frame, column, row), IsColor(swatchColor))) {
                (column < half ? left : right) += 1;
            }
        }
    }
    EXPECT_GT(avoid ? left : right, 0);
    EXPECT_EQ(avoid ? right : left, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, LegendAvoidingData, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Avoiding" : "Staying");
});

// Data under both top corners: the legend keeps the corner it was given.
TEST(LegendAvoidingData, StaysWhereTheOtherCornerIsNoClearer) {
    const glm::vec4 swatchColor{0.9f, 0.2f, 0.6f, 1.0f};
    LegendFrame frame;
    const std::vector<float> high(kPoints, 95.0f);
    frame.plotter.line(high);
    frame.plotter.setLegend(std::vector<LegendItem>{{"High", colorVector(swatchColor), colorVector(swatchColor)}});
    frame.setView({-0.5 / kPoints, (kPoints - 0.5) / kPoints, 0.0, 100.0});
    frame.grab();
    const LegendRect swatch = frame.legend().getLayout().swatch(0);
    EXPECT_THAT(frame.areaAt(swatch.fromRight - swatch.width / 2, swatch.fromTop + swatch.height / 2),
                IsColor(swatchColor));
}

}  // namespace
