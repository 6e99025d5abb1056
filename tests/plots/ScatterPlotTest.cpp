/*
 * Tests scatter markers in two ways: by reading pixels of a grabbed frame, and by asking a band
 * for its y bounds. The pixel tests put markers on a band that already has a flat line, set a
 * view, grab it and probe colours around the marker for shape, size and missing values. The bounds
 * tests draw nothing; they check that markers widen the range only at their own indices, and that
 * a band cannot begin with a scatter plot.
 */
#include "plots/ScatterPlot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/BandFrame.h"

namespace {

using testing::Pair;

// Index i lies at x = i / kPoints, so index 10 is at 0.5.
constexpr int kPoints = 20;
// Opaque, so a covered pixel reads as this colour whatever lies beneath it.
const glm::vec4 kMarker{0.8f, 0.3f, 0.1f, 1.0f};
// The view shows every point, one spacing of x per twentieth of the width,
// and y from -10 to 10; the band's own line lies along y = 0.
const BandView kFullView{-0.5 / kPoints, (kPoints - 0.5) / kPoints, -10.0, 10.0};

// A band with a flat line and without gridlines, for markers at (10, 5).
class ScatterFrame : public BandFrame {
public:
    // The line has to come first, since a band refuses a scatter plot as its first plot. Gridlines
    // go because the probes beside a marker expect the plain background.
    ScatterFrame() {
        plotter.line(flat);
        hideGridlines();
    }

    // Takes the settings by value, so setting the colour that the probes look for leaves the
    // caller's copy alone.
    void addMarker(ScatterSettings settings) {
        settings.color = {kMarker.r, kMarker.g, kMarker.b, kMarker.a};
        plotter.scatter(x, y, settings);
    }

    void grabView(BandView view) {
        setView(view);
        grab();
    }

    // The pixel at (u, v) of the marker's square, both from -1 to 1, v upwards.
    std::array<int, 4> markerPixel(double u, double v, double halfSizePx) {
        // Rows count downwards while v points up, hence the minus for the row. The offsets are
        // rounded to whole pixels from the marker's centre.
        const auto [column, row] = pixelOf(kX, kY);
        return pixelAt(frame, column + static_cast<int>(std::lround(u * halfSizePx)),
                       row - static_cast<int>(std::lround(v * halfSizePx)));
    }

    // Marker-coloured pixels along the row through the marker's centre.
    int markerWidthPx() {
        // Needs a grabbed frame. The whole row can be scanned because the band's line lies at y =
        // 0, away from the marker's row at y = 5.
        const auto [column, row] = pixelOf(kX, kY);
        int count = 0;
        for (int c = 0; c < frame.width; ++c) {
            count += testing::Value(pixelAt(frame, c, row), IsColor(kMarker)) ? 1 : 0;
        }
        return count;
    }

    glm::vec4 background() { return configs().backgroundColor; }

    static constexpr double kX = 10.0 / kPoints;
    static constexpr double kY = 5.0;

private:
    const std::vector<float> flat = std::vector<float>(kPoints, 0.0f);
    const std::vector<int> x{10};
    const std::vector<float> y{static_cast<float>(kY)};
};

// halfSize is a share of half the plot's width: 0.1 on a plot 800 pixels wide gives a marker
// reaching 40 pixels from its centre.
ScatterSettings fixedMarker(int shape, double halfSize) {
    ScatterSettings settings;
    settings.shape = shape;
    settings.fixedSize = true;
    settings.markerSizeFixed = halfSize;
    return settings;
}

// A point in the marker's square, from -1 to 1 on both axes, y upwards.
struct MarkerPoint {
    double u;
    double v;
};

struct ShapeCase {
    const char* name;
    int shape;
    std::vector<MarkerPoint> inside;
    std::vector<MarkerPoint> outside;
};

class ScatterShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ScatterShape, DrawsTheShapeInTheMarkerColourAndLeavesTheRestOfItsSquare) {
    const ShapeCase& c = GetParam();
    ScatterFrame frame;
    const double halfSize = 0.1;
    frame.addMarker(fixedMarker(c.shape, halfSize));
    frame.grabView(kFullView);
    const double halfSizePx = halfSize * frame.plotWidth() / 2.0;
    for (const MarkerPoint& p : c.inside) {
        EXPECT_THAT(frame.markerPixel(p.u, p.v, halfSizePx), IsColor(kMarker)) << "at " << p.u << ", " << p.v;
    }
    // The corners of every shape's square show what lies beneath.
    for (const MarkerPoint& p : c.outside) {
        EXPECT_THAT(frame.markerPixel(p.u, p.v, halfSizePx), IsColor(frame.background()))
            << "at " << p.u << ", " << p.v;
    }
}

// Kept just inside the square at 0.95, so that rounding to pixels does not carry a probe past its
// edge.
const std::vector<MarkerPoint> kCorners{{0.95, 0.95}, {-0.95, 0.95}, {0.95, -0.95}, {-0.95, -0.95}};

std::vector<MarkerPoint> withCorners(std::vector<MarkerPoint> points) {
    points.insert(points.end(), kCorners.begin(), kCorners.end());
    return points;
}

// The circle's extra probe at (0.8, 0.8) is 1.13 from the centre, just past a radius of 1, while
// (-0.5, 0.5) at 0.71 is within it. The cross runs along the diagonals, so it covers (0.5, 0.5)
// but leaves (0.6, 0) bare.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScatterShape,
    testing::Values(ShapeCase{"Circle", 0, {{0, 0}, {0.7, 0}, {0, -0.7}, {-0.5, 0.5}}, withCorners({{0.8, 0.8}})},
                    ShapeCase{"TriangleUp", 1, {{0, 0.6}, {0, -0.7}, {-0.6, -0.7}, {0.6, -0.7}},
                              withCorners({{-0.6, 0.6}, {0.6, 0.6}})},
                    ShapeCase{"TriangleDown", 2, {{0, -0.6}, {0, 0.7}, {-0.6, 0.7}, {0.6, 0.7}},
                              withCorners({{-0.6, -0.6}, {0.6, -0.6}})},
                    ShapeCase{"Cross", 3, {{0, 0}, {0.5, 0.5}, {-0.5, 0.5}, {0.5, -0.5}, {-0.5, -0.5}},
                              withCorners({{0, 0.6}, {0.6, 0}, {0, -0.6}, {-0.6, 0}})}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    bool fixedSize;
    double growthAtTwiceTheZoom;
};

class ScatterSize : public testing::TestWithParam<SizeCase> {};

// Both modes start at the same size in the full view: the fixed half size is 0.05 of half the
// width, a fortieth of the plot, and half a spacing is half of a twentieth. Only the zoom can then
// tell them apart.
TEST_P(ScatterSize, MarkerSizeFollowsTheZoomOnlyWhenFree) {
    const SizeCase& c = GetParam();
    ScatterFrame frame;
    ScatterSettings settings = fixedMarker(0, 0.05);
    settings.fixedSize = c.fixedSize;
    settings.markerSizeFree = 0.5;  // half a spacing: a spacing wide
    frame.addMarker(settings);

    frame.grabView(kFullView);
    const int full = frame.markerWidthPx();
    const double viewWidth = kFullView.right - kFullView.left;
    // Half as wide around the marker, from 0.25 to 0.75, which doubles the pixels per spacing; the
    // y range stays the same.
    frame.grabView({ScatterFrame::kX - viewWidth / 4, ScatterFrame::kX + viewWidth / 4, -10.0, 10.0});
    const int zoomed = frame.markerWidthPx();

    // With few pixels, one more or less would outweigh the tolerance of 0.1: at 5 pixels it shifts
    // the ratio by 0.2. This also keeps a marker that was not drawn from causing a division by
    // zero.
    ASSERT_GT(full, 10);
    EXPECT_NEAR(static_cast<double>(zoomed) / full, c.growthAtTwiceTheZoom, 0.1) << full << " then " << zoomed;
}

INSTANTIATE_TEST_SUITE_P(Modes, ScatterSize,
                         testing::Values(SizeCase{"Fixed", true, 1.0}, SizeCase{"Free", false, 2.0}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// Two points share index 10 with different values, so both must appear. The NaN has no row to
// probe, so the whole column of index 4 is searched instead.
TEST(ScatterPlot, EveryPointOfAnIndexIsDrawnAndAMissingValueIsNot) {
    ScatterFrame frame;
    const std::vector<int> x{10, 10, 4};
    const std::vector<float> y{5.0f, -5.0f, std::nanf("")};
    ScatterSettings settings = fixedMarker(0, 0.02);
    settings.color = {kMarker.r, kMarker.g, kMarker.b};
    frame.plotter.scatter(x, y, settings);
    frame.grabView(kFullView);
    EXPECT_THAT(frame.at(ScatterFrame::kX, 5.0), IsColor(kMarker));
    EXPECT_THAT(frame.at(ScatterFrame::kX, -5.0), IsColor(kMarker));
    EXPECT_EQ(frame.countInColumn(4.0 / kPoints, kMarker), 0);
}

class ScatterRange : public testing::Test {
protected:
    const JointPlotData& joint() { return firstRenderManager().band(0).plots(); }

    // Markers at indices x, as the band builds them, without the public
    // call's checks.
    static PlotFactory markersAt(const std::vector<int>& x, const std::vector<float>& y) {
        // Captures both vectors by reference and hands the plot pointers into them, so callers
        // keep them in named locals rather than passing temporaries.
        return [&x, &y](const PlotContext& context) {
            return std::make_unique<ScatterPlot>(BackendScatterSettings{0, kMarker, true, 0.02, 1.0}, context.xData,
                                                 context.gl, context.programs,
                                                 StdPtrVector<int>{x.data(), x.size()}, y.data(), y.size());
        };
    }

    Plotter plotter;
    const std::vector<float> ones = std::vector<float>(10, 1.0f);
};

// left and right are x positions, with index i at i / 10. max stands before min, the order of the
// pair that getMinMaxInViewRange returns.
struct WindowCase {
    double left;
    double right;
    double max;
    double min;
};

// Uses WithParamInterface because ScatterRange already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class ScatterRangeWindow : public ScatterRange, public testing::WithParamInterface<WindowCase> {};

// Ten points 0.1 apart, all 1, with markers of 50 at index 3 and -20 at index 7.
TEST_P(ScatterRangeWindow, MarkersBoundOnlyTheirOwnIndices) {
    plotter.line(ones);
    const std::vector<int> x{3, 7};
    const std::vector<float> markerY{50.0f, -20.0f};
    plotter.scatter(x, markerY);
    // These two bounds cover the whole data and so are the same for every window; only the pair
    // below depends on the view.
    EXPECT_EQ(joint().getDataMaxY(), 50.0);
    EXPECT_EQ(joint().getDataMinY(), -20.0);
    const WindowCase& c = GetParam();
    EXPECT_THAT(joint().getMinMaxInViewRange(c.left, c.right), Pair(c.max, c.min));
}

// A window of no width still finds an index: 0.31 takes in index 3 at 0.3, where the line's 1
// remains the lower bound beside the marker's 50.
INSTANTIATE_TEST_SUITE_P(Windows, ScatterRangeWindow,
                         testing::Values(WindowCase{0.0, 0.25, 1, 1},      // indices 0 to 2
                                         WindowCase{0.31, 0.31, 50, 1},    // index 3
                                         WindowCase{0.41, 0.65, 1, 1},     // between the markers
                                         WindowCase{0.71, 0.71, 1, -20},   // index 7
                                         WindowCase{0.0, 0.95, 50, -20}));  // everything

// Indices -1 and 10 lie one step outside the band's 0 to 9. Their value of 100 would show in the
// maximum if they counted, while the 2 at index 4 proves that the valid marker does.
TEST_F(ScatterRange, PointsOffTheBandNeverReachItsBounds) {
    plotter.line(ones);
    LinkedSubplot& band = firstRenderManager().band(0);
    const std::vector<int> x{-1, 10, 4};
    const std::vector<float> y{100.0f, 100.0f, 2.0f};
    band.addPlot(std::nullopt, markersAt(x, y));
    EXPECT_EQ(joint().getDataMaxY(), 2.0);
}

// No line is added here, so the band is still empty when the markers arrive.
TEST_F(ScatterRange, AScatterPlotCannotBeABandsFirstPlot) {
    LinkedSubplot& band = firstRenderManager().band(0);
    const std::vector<int> x{0};
    const std::vector<float> y{1.0f};
    // EXPECT_EXIT runs the call in a child process, so its exit does not end the test run. The
    // text is matched against what the child writes to stderr, so a change to that message must be
    // made here too.
    EXPECT_EXIT(band.addPlot(std::nullopt, markersAt(x, y)),
                testing::ExitedWithCode(1), "CRITICAL ERROR: first plot in m_plotVector cannot be a scatterlot.");
}

}  // namespace
