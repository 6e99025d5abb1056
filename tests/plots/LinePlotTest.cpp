#include "plots/LinePlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scene/WindowViewportObject.h"
#include "support/BandFrame.h"

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The fixed 3.0 is the miter limit that the joint cases are worked out against.
BackendLineSettings lineSettings(glm::vec4 color, double width, bool simpleLine) {
    return {color, width, 3.0, simpleLine};
}

LinePlot& addLine(BandFrame& frame, const std::vector<float>& y, BackendLineSettings settings,
                  std::size_t bandIndex = 0) {
    LinkedSubplot& band = frame.band(bandIndex);
    return frame.add(std::make_unique<LinePlot>(settings, frame.gl(), frame.programs(), y.data(), y.size()), bandIndex);
}

// The view with every point of an n-point series and half a spacing beside it.
BandView allPoints(int n, double bottom, double top) {
    // Point i lies at x = i / n. For n = 8 the view runs from -0.0625 to 0.9375, which leaves half
    // a spacing outside the first point at 0 and the last at 0.875.
    const double delta = 1.0 / n;
    return {-0.5 * delta, (n - 0.5) * delta, bottom, top};
}

// Thickness in pixels of a line of `width`: hundredths of half the top-level
// window's height, whichever band and subplot it is in.
double thicknessPx(double width) {
    // In a window 600 high with a pixel ratio of 1, a width of 4 gives 4 / 100 * 600 / 2 = 12
    // pixels. The live window is read on each call, so the plotter must still exist.
    return width / 100.0 * plotterWindow()->height() * plotterWindow()->devicePixelRatio() / 2.0;
}

// The parameter is simpleLine: true for the simple line, false for the thick one.
class LinePath : public testing::TestWithParam<bool> {};

TEST_P(LinePath, ColoursItsPathAndNothingAwayFromIt) {
    const bool simpleLine = GetParam();
    BandFrame frame;
    const std::vector<float> y{2, 6, 4, 8, 3, 5};
    addLine(frame, y, lineSettings(kRed, 2.0, simpleLine));
    frame.setView(allPoints(6, 0, 10));
    frame.grab();

    const double delta = 1.0 / 6;
    const glm::vec4 background = frame.configs().backgroundColor;
    for (int i = 0; i + 1 < 6; ++i) {
        const double x = (i + 0.5) * delta;
        const double mid = (y[i] + y[i + 1]) / 2.0;
        EXPECT_TRUE(colorNear(frame, x, mid, kRed, simpleLine ? 1 : 0)) << "segment " << i;
        EXPECT_THAT(frame.at(x, mid + 1.5), IsColor(background)) << "above segment " << i;
        EXPECT_THAT(frame.at(x, mid - 1.5), IsColor(background)) << "below segment " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LinePath, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Simple" : "Thick");
});

struct ThicknessCase {
    const char* label;
    bool simpleLine;
    double lowerBandHeight;  // 0: one band only; else the line is in a lower band this tall
    int points = 8;
};

class LineThickness : public testing::TestWithParam<ThicknessCase> {};

TEST_P(LineThickness, IsAShareOfTheWindowHeightOrOnePixelWhenSimple) {
    const ThicknessCase& c = GetParam();
    BandFrame frame;
    std::size_t bandIndex = 0;
    if (c.lowerBandHeight > 0) {
        frame.plotter.addLinkedSubplot(c.lowerBandHeight);
        bandIndex = 1;
    }
    const std::vector<float> flat(static_cast<std::size_t>(c.points), 5.0f);
    const double width = 4.0;
    addLine(frame, flat, lineSettings(kRed, width, c.simpleLine), bandIndex);
    frame.setView(allPoints(c.points, 0, 10), bandIndex);
    frame.grab();

    const int count = frame.countInColumn((c.points / 2 - 0.5) / c.points, kRed);
    if (c.simpleLine) {
        EXPECT_EQ(count, 1);
    } else {
        EXPECT_NEAR(count, thicknessPx(width), 1.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineThickness,
                         testing::Values(ThicknessCase{"ThickInTheOnlyBand", false, 0.0},
                                         ThicknessCase{"ThickInAShortLowerBand", false, 0.4},
                                         ThicknessCase{"SimpleWhateverTheWidth", true, 0.0},
                                         // No neighbour beyond either end of the one segment.
                                         ThicknessCase{"ThickOfTwoPoints", false, 0.0, 2},
                                         ThicknessCase{"ThickOfThreePoints", false, 0.0, 3}),
                         [](const testing::TestParamInfo<ThicknessCase>& info) {
                             return std::string(info.param.label);
                         });

// A straight line rising `slope` pixels a pixel across, `pixels` thick: a
// frame column crosses it over its thickness divided by the cosine of its angle.
struct AngleCase {
    const char* label;
    double slope;
    double pixels;
};

class LineAtAnAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(LineAtAnAngle, IsItsThicknessAcrossItsDirection) {
    const AngleCase& c = GetParam();
    BandFrame frame;
    constexpr int kPoints = 9;
    std::vector<float> y;
    for (int i = 0; i < kPoints; ++i) {
        y.push_back(static_cast<float>(c.slope * i));
    }
    const double width = c.pixels * 100.0 * 2.0 / (plotterWindow()->height() * plotterWindow()->devicePixelRatio());
    ASSERT_NEAR(thicknessPx(width), c.pixels, 1e-9);
    addLine(frame, y, lineSettings(kRed, width, false));
    // Ten spacings across, one y unit as many pixels as one spacing, the
    // middle of the line at the middle of the band.
    const double visibleUnits = frame.plotHeight() / (frame.plotWidth() / 10.0);
    const double middle = c.slope * 4.5;
    frame.setView({-0.5 / kPoints, 9.5 / kPoints, middle - visibleUnits / 2.0, middle + visibleUnits / 2.0});
    frame.grab();

    const double across = c.pixels * std::sqrt(1.0 + c.slope * c.slope);
    for (double x : {3.75, 4.5, 5.25}) {
        EXPECT_NEAR(frame.countInColumn(x / kPoints, kRed), across, 1.0) << "between points at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineAtAnAngle,
                         testing::Values(AngleCase{"FlatOnePixel", 0.0, 1.0}, AngleCase{"FlatFivePixels", 0.0, 5.0},
                                         AngleCase{"DiagonalOnePixel", 1.0, 1.0},
                                         AngleCase{"DiagonalFivePixels", 1.0, 5.0},
                                         AngleCase{"SteepOnePixel", 3.0, 1.0}, AngleCase{"SteepFivePixels", 3.0, 5.0},
                                         AngleCase{"FallingFivePixels", -0.5, 5.0}),
                         [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.label); });

// A peak at point 4 of nine, drawn where one spacing and one y unit have the
// same length in pixels, probed straight above the peak.
struct JointCase {
    const char* label;
    float peak;                 // 4: a right angle; higher: sharper
    double probeHalfWidths;     // height of the probe above the peak
    bool coloured;
};

class LineJoint : public testing::TestWithParam<JointCase> {};

TEST_P(LineJoint, IsMitredUpToTheMiterLimitAndSquareBeyond) {
    const JointCase& c = GetParam();
    BandFrame frame;
    const std::vector<float> y{0, 1, 2, 3, c.peak, 3, 2, 1, 0};
    const double width = 10.0;
    addLine(frame, y, lineSettings(kRed, width, false));
    // Ten spacings across; the y range gets the same pixels per unit and ends
    // one and a half units above the peak.
    const double visibleUnits = frame.plotHeight() / (frame.plotWidth() / 10.0);
    // On a plot 750 x 575 pixels, one unit is 75 pixels and about 7.67 units fit in the height.
    // Equal scales make a rise of one per spacing a true 45 degrees; otherwise the angle at the
    // peak, and with it the miter length, would depend on the plot's proportions.
    const double top = c.peak + 1.5;
    frame.setView({-0.5 / 9, 9.5 / 9, top - visibleUnits, top});
    frame.grab();

    // Converts half the thickness from pixels to y units. With 600 window pixels a width of 10 is
    // 30 pixels thick, so half is 15, or 0.2 units at 75 pixels per unit; a probe at 1.2 then sits
    // 0.24 above the peak.
    const double halfWidthUnits = thicknessPx(width) / 2.0 / frame.yScale();
    const double peakX = 4.0 / 9;
    EXPECT_EQ(colorNear(frame, peakX, c.peak + c.probeHalfWidths * halfWidthUnits, kRed, 0), c.coloured);
    // Shows that the line was drawn at all, without which the cases that expect no colour would
    // pass on an empty plot.
    EXPECT_TRUE(colorNear(frame, 3.5 / 9, (y[3] + c.peak) / 2.0, kRed, 0)) << "the rising side";
}

// The probes at 1.2 and 1.7 lie on either side of sqrt(2), about 1.41, so they catch a missing
// miter as well as one that reaches too far.
INSTANTIATE_TEST_SUITE_P(Cases, LineJoint,
                         testing::Values(
                             // The miter of a right angle is sqrt(2) half-widths long.
                             JointCase{"RightAngleReachesPastASquareEnd", 4.0f, 1.2, true},
                             JointCase{"RightAngleEndsAtItsMiterTip", 4.0f, 1.7, false},
                             // A miter of about 5 half-widths exceeds the limit of 3.
                             JointCase{"SharpPeakEndsSquare", 7.0f, 1.0, false}),
                         [](const testing::TestParamInfo<JointCase>& info) { return std::string(info.param.label); });

struct GapCase {
    const char* label;
    int badIndex;
    float badValue;
    bool simpleLine;
};

class LineGap : public testing::TestWithParam<GapCase> {};

TEST_P(LineGap, LeavesOutOnlyTheSegmentsAtTheBadValue) {
    const GapCase& c = GetParam();
    BandFrame frame;
    std::vector<float> y(8, 5.0f);
    y[static_cast<std::size_t>(c.badIndex)] = c.badValue;
    addLine(frame, y, lineSettings(kRed, 3.0, c.simpleLine));
    frame.setView(allPoints(8, 0, 10));
    frame.grab();

    for (int i = 0; i + 1 < 8; ++i) {
        // Segment i joins points i and i + 1. A bad value at 3 therefore removes segments 2 and 3,
        // but a bad first point removes only segment 0 and a bad last point only segment 6. The
        // comparison below works both ways, so the remaining segments must still be drawn.
        const bool touchesGap = i == c.badIndex || i + 1 == c.badIndex;
        EXPECT_EQ(colorNear(frame, (i + 0.5) / 8, 5.0, kRed), !touchesGap) << "segment " << i;
    }
    // No line runs off towards an infinite value.
    EXPECT_EQ(frame.countInColumn(c.badIndex / 8.0, kRed), 0);
}

// The first and last points are cases of their own because they have a neighbour on one side only.
INSTANTIATE_TEST_SUITE_P(Cases, LineGap,
                         testing::Values(GapCase{"NaNInsideThick", 3, kNaN, false},
                                         GapCase{"NaNInsideSimple", 3, kNaN, true},
                                         GapCase{"InfinityInsideThick", 4, kInf, false},
                                         GapCase{"InfinityInsideSimple", 4, kInf, true},
                                         GapCase{"MinusInfinityInsideThick", 2, -kInf, false},
                                         GapCase{"MinusInfinityInsideSimple", 2, -kInf, true},
                                         GapCase{"NaNFirstThick", 0, kNaN, false},
                                         GapCase{"NaNLastThick", 7, kNaN, false},
                                         GapCase{"NaNFirstSimple", 0, kNaN, true},
                                         GapCase{"NaNLastSimple", 7, kNaN, true}),
                         [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.label); });

TEST(LinePlot, OnePointDrawsNothingInEitherMode) {
    for (bool simpleLine : {false, true}) {
        BandFrame frame;
        const std::vector<float> y{5};
        addLine(frame, y, lineSettings(kRed, 4.0, simpleLine));
        // Puts the single point, at x = 0 and y = 5, in the middle of the view, so that anything
        // drawn for it would be seen.
        frame.setView({-1, 1, 0, 10});
        frame.grab();
        int coloured = 0;
        for (int row = 0; row < frame.frame.height; ++row) {
            for (int column = 0; column < frame.frame.width; ++column) {
                // testing::Value turns the matcher into a bool, so pixels can be counted instead
                // of asserted one by one.
                coloured += testing::Value(pixelAt(frame.frame, column, row), IsColor(kRed)) ? 1 : 0;
            }
        }
        EXPECT_EQ(coloured, 0) << (simpleLine ? "simple" : "thick");
    }
}

TEST(LinePlot, TwoAndThreePointsAreDrawnWhenAThickLineIsAskedFor) {
    // These are the shortest series that have a segment. With two points neither has neighbours on
    // both sides, with three only the middle one has. The list lives as long as the loop, so the
    // pointers taken from y stay valid.
    for (const std::vector<float>& y : {std::vector<float>{2, 8}, std::vector<float>{2, 8, 4}}) {
        BandFrame frame;
        const int n = static_cast<int>(y.size());
        addLine(frame, y, lineSettings(kRed, 4.0, false));
        frame.setView(allPoints(n, 0, 10));
        frame.grab();
        for (int i = 0; i + 1 < n; ++i) {
            EXPECT_TRUE(colorNear(frame, (i + 0.5) / n, (y[i] + y[i + 1]) / 2.0, kRed)) << n << " points, segment " << i;
        }
    }
}

TEST(LinePlot, TheBandsFirstPlotLiesOnTopOfLaterOnes) {
    BandFrame frame;
    const std::vector<float> y{2, 6, 4, 8, 3};
    // Both lines use the same values and width and so cover the same pixels; only their order
    // decides the colour, and red, added first, has to win.
    addLine(frame, y, lineSettings(kRed, 3.0, false));
    addLine(frame, y, lineSettings(kBlue, 3.0, false));
    frame.setView(allPoints(5, 0, 10));
    frame.grab();
    for (int i = 0; i + 1 < 5; ++i) {
        EXPECT_THAT(frame.at((i + 0.5) / 5, (y[i] + y[i + 1]) / 2.0), IsColor(kRed)) << "segment " << i;
    }
}

// A grid of one column: the first subplot spans firstRowSpan rows, the second
// the row below; their canvases have different heights unless both span one.
struct GridCase {
    const char* label;
    int firstRowSpan;
};

class LineThicknessInGrid : public testing::TestWithParam<GridCase> {};

TEST_P(LineThicknessInGrid, IsTheSameInEverySubplotOfTheWindow) {
    const GridCase& c = GetParam();
    Plotter plotter;
    plotter.addSubplot(0, 0, c.firstRowSpan, 1);
    // The first subplot's span is also the second one's row: with a span of 2 the first fills rows
    // 0 and 1 and the second starts at row 2. The loops below use the same number to address it.
    plotter.addSubplot(c.firstRowSpan, 0, 1, 1);
    const std::vector<float> flat(8, 5.0f);
    const double width = 4.0;
    LineSettings settings;
    settings.color = {1, 0, 0, 1};
    settings.width = width;
    // The line across the whole width, where the middle column reads it: a
    // plain first view would show these eight points at its right end only.
    CameraSettings camera;
    camera.showShortSeriesWhole = true;
    for (int row : {0, c.firstRowSpan}) {
        // The camera settings and the line both go to the active subplot, so it has to be chosen
        // first in each round.
        plotter.setActiveSubplot(row, 0);
        plotter.setCameraSettings(camera);
        plotter.line(flat, settings);
    }
    for (int row : {0, c.firstRowSpan}) {
        const FrameBufferData frame = plotter._grabFrameBuffer(row, 0);
        int count = 0;
        for (int y = 0; y < frame.height; ++y) {
            count += testing::Value(pixelAt(frame, frame.width / 2, y), IsColor(kRed)) ? 1 : 0;
        }
        // The expected thickness is the same number for both subplots, although their frames can
        // differ in height.
        EXPECT_NEAR(count, thicknessPx(width), 1.5) << "subplot in row " << row << ", " << frame.height << " px high";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineThicknessInGrid,
                         testing::Values(GridCase{"EqualRows", 1}, GridCase{"FirstTwiceAsHigh", 2}),
                         [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.label); });

TEST(LinePlot, ColourIsItsSettingsColour) {
    BandFrame frame;
    const std::vector<float> y{1, 2};
    const LinePlot& plot = addLine(frame, y, lineSettings(kBlue, 1.0, false));
    EXPECT_EQ(plot.getPlotColor(), kBlue);
    EXPECT_EQ(plot.getPlotData()->numDatapoints, 2);
}

}  // namespace
