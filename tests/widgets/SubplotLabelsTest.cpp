/*
 * Checks the title and axis labels of a subplot, from the style sheet text to the painted pixels.
 * One parameterised suite puts the three labels through the same tests, using a record that says
 * how to set a label, where to find it and how it looks by default. Separate tests cover the
 * colour conversion and grab labels as images to check elision, text colour and background. Bad
 * settings are reported in two ways: the label setters throw, while the static colour conversion
 * ends the process.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vexmira/Plotter.h>

#include <functional>
#include <stdexcept>

#include "axes/FontFile.h"
#include "support/PlotterWidgets.h"
#include "widgets/PlotWrapperWidget.h"
#include "widgets/VerticalLabel.h"

namespace {

// Colour components go in as 0 to 1 and come out as 0 to 255. An empty color brings the fallback
// into play. The sheet is compared as text, so even the six decimals count.
struct StylesheetCase {
    const char* name;
    std::optional<std::vector<float>> color;
    glm::vec4 fallback;
    std::string sheet;
};

class TextColorStylesheet : public testing::TestWithParam<StylesheetCase> {};

// The alpha depends on the source. A given colour is scaled by 255 throughout, with missing green
// and blue taken as 0 and a missing alpha as 1, so {0.5} becomes 127.5, 0, 0, 255. A fallback has
// its alpha scaled by 175 instead, so 0.5 becomes 87.5.
TEST_P(TextColorStylesheet, ScalesTheColourOrTheFallbackAt175) {
    EXPECT_EQ(PlotWrapperWidget::glmTextColorToStylesheet(GetParam().color, GetParam().fallback).toStdString(),
              GetParam().sheet);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextColorStylesheet,
    testing::Values(
        StylesheetCase{"OneComponent", std::vector<float>{0.5f}, {1, 1, 1, 1},
                       "color: rgba(127.500000, 0.000000, 0.000000, 255.000000)"},
        StylesheetCase{"FourComponents", std::vector<float>{0.25f, 0.5f, 0.75f, 0.5f}, {1, 1, 1, 1},
                       "color: rgba(63.750000, 127.500000, 191.250000, 127.500000)"},
        StylesheetCase{"Fallback", std::nullopt, {1, 1, 1, 1},
                       "color: rgba(255.000000, 255.000000, 255.000000, 175.000000)"},
        StylesheetCase{"FallbackAlphaScaled", std::nullopt, {0.5f, 0.25f, 0.0f, 0.5f},
                       "color: rgba(127.500000, 63.750000, 0.000000, 87.500000)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextColorStylesheetDeath, AnInvalidColourEndsTheProcess) {
    // An empty array differs from no colour at all: std::nullopt selects the fallback, but an
    // array without components is refused. The parentheses are escaped because the expected
    // message is a regular expression.
    EXPECT_EXIT(PlotWrapperWidget::glmTextColorToStylesheet(std::vector<float>{}, {1, 1, 1, 1}),
                testing::ExitedWithCode(1),
                "CRITICAL ERROR: Color must be an array of size 1-4 \\(that will fill RGBA array from left to right\\)");
    // One component out of range is enough, here the 1.5 after a valid 0.2.
    EXPECT_EXIT(PlotWrapperWidget::glmTextColorToStylesheet(std::vector<float>{0.2f, 1.5f}, {1, 1, 1, 1}),
                testing::ExitedWithCode(1), "CRITICAL_ERROR: RGBA color must be in the range \\[0, 1\\]");
}

// A public label setter, the label it shows and what it does by default.
struct LabelCase {
    const char* name;
    // Takes the common base settings so that one test body serves the three labels; asRecord turns
    // them into the type the setter wants.
    std::function<void(Plotter&, const std::string&, std::optional<LabelSettingsBase>)> set;
    std::function<QLabel*(PlotWrapperWidget&)> label;
    QFont::Weight defaultWeight;
    const char* fallbackSheet;  // the axis font colours the fixture sets, at 175/255
};

// Builds the settings type of a particular setter from the common base. Members that only Settings
// has keep their defaults, and an empty optional stays empty, so a test can still reach the
// setter's own defaults.
template <typename Settings>
std::optional<Settings> asRecord(const std::optional<LabelSettingsBase>& base) {
    if (!base) {
        return std::nullopt;
    }
    Settings settings;
    // The cast must be to a reference: it assigns to the base part inside settings, where a cast
    // to the plain type would assign to a temporary copy.
    static_cast<LabelSettingsBase&>(settings) = *base;
    return settings;
}

class LabelSetter : public testing::TestWithParam<LabelCase> {
protected:
    void SetUp() override {
        // Distinct axis font colours show which axis a label falls back to.
        window.configs.xAxisSettings.fontColor = {1, 0, 0, 1};
        window.configs.yAxisSettings.fontColor = {0, 0, 1, 1};
    }
    QLabel* label() { return GetParam().label(window); }
    int visibleLabels() {
        // Each bool adds 0 or 1. A total of 1 together with a visible label() shows that the other
        // two labels stayed hidden.
        return window.titleLabel->isVisible() + window.xLabel->isVisible() + window.yLabel->isVisible();
    }

    // Must be declared before window: members are initialised in order of declaration, and
    // firstSubplot() needs the subplot that this Plotter creates.
    Plotter plotter;
    PlotWrapperWidget& window = firstSubplot();
};

TEST_P(LabelSetter, ShowsItsLabelWithTheDefaultLook) {
    // The three escaped bytes are the euro sign in UTF-8. Reading them one by one as separate
    // characters would show three wrong ones.
    GetParam().set(plotter, "Price in \xE2\x82\xAC", std::nullopt);
    EXPECT_TRUE(label()->isVisible());
    EXPECT_EQ(visibleLabels(), 1);
    EXPECT_EQ(label()->text(), QString::fromUtf8("Price in \xE2\x82\xAC"));
    EXPECT_EQ(label()->font().weight(), GetParam().defaultWeight);
    EXPECT_EQ(label()->font().pointSize(), 12);
    EXPECT_EQ(label()->font().family(), utils_getQtFont(Font::Arial).family());
    EXPECT_EQ(label()->styleSheet().toStdString(), GetParam().fallbackSheet);
    EXPECT_EQ(label()->sizePolicy(), QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
}

TEST_P(LabelSetter, TakesTheGivenLookAndCanBeSetAgain) {
    // A first call with the default look means that the second has to replace text, font, weight,
    // size and colour, not just set them once.
    GetParam().set(plotter, "first", std::nullopt);
    LabelSettingsBase settings;
    settings.font = Font::Consola;
    // The spaces and the capital are deliberate: the setter accepts the same loose spelling as the
    // weight lookup.
    settings.fontWeight = " Light ";
    settings.fontSize = 20;
    settings.color = std::vector<float>{0.5f};
    GetParam().set(plotter, "second", settings);

    EXPECT_EQ(label()->text(), "second");
    EXPECT_EQ(label()->font().weight(), QFont::Light);
    EXPECT_EQ(label()->font().pointSize(), 20);
    EXPECT_EQ(label()->font().family(), utils_getQtFont(Font::Consola).family());
    // A given colour gets the full alpha of 255, where the fallback would have had 175.
    EXPECT_EQ(label()->styleSheet().toStdString(), "color: rgba(127.500000, 0.000000, 0.000000, 255.000000)");
}

TEST_P(LabelSetter, RefusedSettingsLeaveTheLabelAsItWas) {
    LabelSettingsBase settings;
    settings.fontWeight = "semibold";
    // Written out instead of using EXPECT_THROW because the message is checked too; FAIL() catches
    // the case where nothing is thrown.
    try {
        GetParam().set(plotter, "never shown", settings);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid font weight: semibold");
    }
    // The weight is valid again, so that only the font is left to cause the second exception.
    settings.fontWeight = "bold";
    settings.font = static_cast<Font>(4);
    EXPECT_THROW(GetParam().set(plotter, "never shown", settings), std::invalid_argument);
    // Settings have to be checked before anything is changed. A setter that stored the text and
    // then threw would fail here.
    EXPECT_FALSE(label()->isVisible());
    EXPECT_TRUE(label()->text().isEmpty());
}

// 20 000 wide letters once grew the window to 300 000 pixels; with the largest
// font too, the window still fits the screen and the label keeps its text.
TEST_P(LabelSetter, LongTextInTheLargestFontKeepsTheWindowOnTheScreen) {
    const std::string text(20000, 'W');
    LabelSettingsBase settings;
    settings.fontWeight = "bold";
    settings.fontSize = 500;
    GetParam().set(plotter, text, settings);
    QWidget* top = plotterWindow();
    // Qt recomputes layouts lazily through posted events. Activating the layout and processing
    // events lets any growth happen before the sizes are read.
    top->layout()->activate();
    QApplication::processEvents();

    const QSize screen = top->screen()->availableGeometry().size();
    // The minimum is tested besides the current size, because a window that fits now would still
    // be forced off the screen by too large a minimum.
    EXPECT_LE(top->minimumSizeHint().width(), screen.width());
    EXPECT_LE(top->minimumSizeHint().height(), screen.height());
    EXPECT_LE(top->width(), screen.width());
    EXPECT_LE(top->height(), screen.height());
    // Eliding concerns painting only; the label still returns the complete text.
    EXPECT_EQ(label()->text().toStdString(), text);
    EXPECT_GT(plotter._grabFrameBuffer(0, 0).width, 0);
}

TEST(LabelPainting, ATextWiderThanItsLabelEndsInAnEllipsis) {
    Plotter plotter;
    plotter.setTitle(std::string(2000, 'W'));
    PlotWrapperWidget& window = firstSubplot();
    // Gives the label its place in the layout before it is grabbed.
    plotterWindow()->layout()->activate();
    const QImage elided = window.titleLabel->grab().toImage();
    plotter.setTitle("W");
    const QImage single = window.titleLabel->grab().toImage();
    // The fallback colour on the light background: any darker pixel is text.
    const auto inked = [](const QImage& image, int fromX, int toX) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = fromX; x < toX; ++x) {
                count += qGray(image.pixel(x, y)) < 200;
            }
        }
        return count;
    };
    ASSERT_EQ(elided.width(), single.width()) << "the label must not widen with its text";
    // Ink is looked for in the first and the last quarter; toX is exclusive. For a label 400
    // pixels wide these are columns 0 to 99 and 300 to 399.
    EXPECT_GT(inked(elided, 0, elided.width() / 4), 0) << "the text starts at the left edge";
    EXPECT_GT(inked(elided, elided.width() * 3 / 4, elided.width()), 0) << "and runs to the right edge";
}

// The title and the x label fall back to the x axis font colour, red in the fixture, and the y
// label to the blue of the y axis. The title is ExtraBold by default, the axis labels Bold.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelSetter,
    testing::Values(
        LabelCase{"Title",
                  [](Plotter& p, const std::string& text, std::optional<LabelSettingsBase> s) {
                      p.setTitle(text, asRecord<TitleLabelSettings>(s));
                  },
                  [](PlotWrapperWidget& w) -> QLabel* { return w.titleLabel; }, QFont::ExtraBold,
                  "color: rgba(255.000000, 0.000000, 0.000000, 175.000000)"},
        LabelCase{"XLabel",
                  [](Plotter& p, const std::string& text, std::optional<LabelSettingsBase> s) {
                      p.setXLabel(text, asRecord<AxisLabelSettings>(s));
                  },
                  [](PlotWrapperWidget& w) -> QLabel* { return w.xLabel; }, QFont::Bold,
                  "color: rgba(255.000000, 0.000000, 0.000000, 175.000000)"},
        LabelCase{"YLabel",
                  [](Plotter& p, const std::string& text, std::optional<LabelSettingsBase> s) {
                      p.setYLabel(text, asRecord<AxisLabelSettings>(s));
                  },
                  [](PlotWrapperWidget& w) -> QLabel* { return w.yLabel; }, QFont::Bold,
                  "color: rgba(0.000000, 0.000000, 255.000000, 175.000000)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixels of the rendered label close to the colour, within one step per channel.
int pixelsOfColor(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The tolerance absorbs rounding, so a channel of 255 also matches 254. Antialiased
            // edges, blended with the background, mostly stay out of the count.
            count += std::abs(qRed(pixel) - qRed(color)) <= 1 && std::abs(qGreen(pixel) - qGreen(color)) <= 1 &&
                     std::abs(qBlue(pixel) - qBlue(color)) <= 1;
        }
    }
    return count;
}

TEST(LabelPainting, TextInItsColourOnTheSubplotsBackground) {
    Plotter plotter;
    plotter.setBackgroundColor({0.0f, 0.0f, 1.0f});
    TitleLabelSettings settings;
    // Yellow on blue differs by the full 255 in each channel, so no background pixel can be
    // counted as text.
    settings.color = std::vector<float>{1.0f, 1.0f, 0.0f};
    plotter.setTitle("Daily candles", settings);

    PlotWrapperWidget& window = firstSubplot();
    // Three components were given; the missing alpha comes out as 255.
    EXPECT_EQ(window.styleSheet().toStdString(), "background-color: rgba(0.000000, 0.000000, 255.000000, 255.000000);");
    const QImage image = window.titleLabel->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255)) << "the window's background shows behind the text";
    EXPECT_GT(pixelsOfColor(image, qRgb(255, 255, 0)), 10) << "the text in the label's colour";
}

}  // namespace
