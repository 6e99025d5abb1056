// Runs in a process without a display server: the test command unsets
// DISPLAY and WAYLAND_DISPLAY, and no Xvfb is started for it.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLContext>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vexmira/Plotter.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "api/HeadlessDisplay.h"
#include "shaders/ShareGroupPrograms.h"
#include "support/BandFrame.h"
#include "support/ExpectThrown.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Colours as fractions of 255, with full alpha. A candle that closes above its open is expected in
// kUp, one that closes below it in kDown.
const glm::vec4 kUp{8.0f / 255.0f, 153.0f / 255.0f, 129.0f / 255.0f, 1.0f};
const glm::vec4 kDown{244.0f / 255.0f, 52.0f / 255.0f, 68.0f / 255.0f, 1.0f};

// Three tall candles, up, down, up, over a view that keeps them where the
// test puts them.
struct Chart {
    // The bodies run from 10 to 90 and the wicks from 5 to 95, so a sample at y = 50 falls in the
    // middle of each body. Candle 0 opens at 10 and closes at 90 (up), candle 1 does the reverse
    // (down), and candle 2 repeats candle 0. Changing these values can move the sampled points off
    // the bodies.
    std::vector<float> open{10.0f, 90.0f, 10.0f};
    std::vector<float> high{95.0f, 95.0f, 95.0f};
    std::vector<float> low{5.0f, 5.0f, 5.0f};
    std::vector<float> close{90.0f, 10.0f, 90.0f};
    // Each candle in the middle of its third of the width.
    static constexpr BandView kView{-1.0 / 6.0, 5.0 / 6.0, 0.0, 100.0};

    // Has to be spelled out because the constructor below suppresses the implicit one. Tests that
    // plot into a Plotter of their own use it and call plot() themselves.
    Chart() = default;
    explicit Chart(BandFrame& frame) {
        plot(frame.plotter);
        frame.setView(kView);
    }
    void plot(Plotter& plotter) const { plotter.candlestick(open, high, low, close); }
    // Candle i's centre in x units: data point i lies at i / 3.
    static double x(int i) { return i / 3.0; }
};

// Puts a loaded image into the form a canvas grab has, so BandFrame::at and byte comparisons work
// on saved files too. The conversion to RGBA8888 fixes the order of the bytes in memory as red,
// green, blue, alpha, whatever format the file was decoded to. A null image gives a frame of size
// 0 x 0 without bytes.
FrameBufferData asFrame(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    FrameBufferData frame{rgba.height(), rgba.width(), {}};
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* line = rgba.constScanLine(y);
        // Copies width * 4 bytes of each line rather than the line's full stride, so the rows lie
        // in the vector without gaps, the top row first.
        frame.bytes.insert(frame.bytes.end(), line, line + rgba.width() * 4);
    }
    return frame;
}

// Hidden files are listed too, so a temporary file with a leading dot that a save left behind
// would show up. Subdirectories are not listed. QDir sorts by name by default, which lets two
// listings be compared with ==.
std::vector<std::string> filesIn(const QTemporaryDir& directory) {
    std::vector<std::string> names;
    for (const QString& name : QDir(directory.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        names.push_back(name.toStdString());
    }
    return names;
}

// Each test is a process of its own, so it can choose how the display looks
// before the first Plotter.
enum class NoDisplay { unset, unreachableX, unreachableWayland };

// Clears both variables first, so at most one of them is set afterwards and nothing inherited from
// the caller's environment decides the outcome.
void arrange(NoDisplay kind) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (kind == NoDisplay::unreachableX) {
        setenv("DISPLAY", ":9873", 1);
    } else if (kind == NoDisplay::unreachableWayland) {
        setenv("WAYLAND_DISPLAY", "vexmira-no-such-compositor", 1);
    }
}

class SaveWithoutDisplay : public testing::TestWithParam<NoDisplay> {};

// Saves one chart, then checks it twice: the file's pixels at the three candle centres, and the
// file against what the canvas itself draws. The first check would notice a wrong picture, the
// second a save that renders differently from the window.
TEST_P(SaveWithoutDisplay, WritesTheCandlesWhereTheChartPutsThem) {
    arrange(GetParam());
    BandFrame frame;
    Chart chart(frame);
    QTemporaryDir directory;
    const std::string path = directory.filePath("chart.png").toStdString();
    frame.plotter.saveImage(path);

    EXPECT_TRUE(HeadlessDisplay::isPrivate());
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // Without labels the canvas fills the image, so the frame arithmetic of
    // the canvas applies to it.
    const QWidget* window = subplotWindows().front();
    // The lookups below turn chart coordinates into pixels with the window's geometry, so they
    // mean something only if the image has that same size. Hence an ASSERT, which stops the test
    // here.
    ASSERT_EQ(image.size(), window->size());
    // Puts the saved image in place of the canvas's frame, so at() now reads the file. The colour
    // checks must come before grab(), which overwrites this frame again.
    frame.frame = asFrame(image);
    EXPECT_THAT(frame.at(Chart::x(0), 50.0), IsColor(kUp));
    EXPECT_THAT(frame.at(Chart::x(1), 50.0), IsColor(kDown));
    EXPECT_THAT(frame.at(Chart::x(2), 50.0), IsColor(kUp));
    // One rendering path: the saved chart is the canvas's own frame.
    frame.grab();
    // Equality to the byte is possible because PNG is lossless; a JPEG file could not be compared
    // this way.
    EXPECT_EQ(frame.frame.bytes, asFrame(image).bytes);
}

INSTANTIATE_TEST_SUITE_P(Displays, SaveWithoutDisplay,
                         testing::Values(NoDisplay::unset, NoDisplay::unreachableX, NoDisplay::unreachableWayland));

// Pixel of (x, y) in an image of the chart at the given logical size and
// scale: the y-axis strip on the right, the x-axis strip at the bottom.
std::array<int, 4> pixelOfChart(const QImage& image, const PlotterArgs& args, double scale, double x, double y) {
    // The margins are logical pixels while the image is measured in real ones, so they are
    // multiplied by the scale before being taken off. The plot area starts at the image's top left
    // corner, so no offset is added to the column or row.
    const double plotWidth = image.width() - args.yAxisMarginPx * scale;
    const double plotHeight = image.height() - args.xAxisMarginPx * scale;
    const BandView view = Chart::kView;
    // Candle 1 lies at x = 1/3 in a view from -1/6 to 5/6, so its fraction is (1/3 + 1/6) / 1 =
    // 0.5, the middle of the plot area. Candles 0 and 2 come out at 1/6 and 5/6.
    const int column = static_cast<int>((x - view.left) / (view.right - view.left) * plotWidth);
    // Measured from the top of the view because image rows grow downwards while y grows upwards.
    // For y = 50 in a view from 0 to 100 the fraction is 0.5.
    const int row = static_cast<int>((view.top - y) / (view.top - view.bottom) * plotHeight);
    const QColor c = image.pixelColor(column, row);
    return {c.red(), c.green(), c.blue(), c.alpha()};
}

// Width and height are logical pixels. The file is expected to hold each multiplied by the scale
// and rounded.
struct SizeCase {
    int width;
    int height;
    double scale;
};

class SaveAtSize : public testing::TestWithParam<SizeCase> {};

// The size in the settings applies to the one image only. After the save both the window's size
// and the size of a fresh canvas frame must be what they were before it, since the plotter stays
// in use.
TEST_P(SaveAtSize, RendersThatManyPixelsAndLeavesTheWindowAsItWas) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    const QSize before = subplotWindows().front()->size();
    QTemporaryDir directory;
    const std::string path = directory.filePath("chart.png").toStdString();
    const SizeCase c = GetParam();
    ImageSettings settings;
    settings.width = c.width;
    settings.height = c.height;
    settings.scale = c.scale;
    frame.plotter.saveImage(path, 0, 0, settings);

    const QImage image(QString::fromStdString(path));
    // For 300 x 200 at scale 1.5 this expects 450 x 300 pixels, for 400 x 300 at scale 2 it
    // expects 800 x 600.
    ASSERT_EQ(image.size(), QSize(static_cast<int>(std::lround(c.width * c.scale)),
                                  static_cast<int>(std::lround(c.height * c.scale))));
    // Supplies the default margins; pixelOfChart is right only as long as the BandFrame's plotter
    // uses the same ones.
    const PlotterArgs args;
    EXPECT_THAT(pixelOfChart(image, args, c.scale, Chart::x(0), 50.0), IsColor(kUp));
    EXPECT_THAT(pixelOfChart(image, args, c.scale, Chart::x(1), 50.0), IsColor(kDown));
    EXPECT_EQ(subplotWindows().front()->size(), before);
    frame.grab();
    EXPECT_EQ(QSize(frame.frame.width, frame.frame.height), before) << "the canvas kept the image's size or density";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveAtSize,
                         testing::Values(SizeCase{400, 300, 1.0}, SizeCase{400, 300, 2.0}, SizeCase{1200, 500, 1.0},
                                         SizeCase{300, 200, 1.5}));

// A one-subplot plotter's image is its window, title and axis labels
// included: exactly the size it was made with.
TEST(SaveImage, AOneSubplotPlotterSavesAtItsOwnSize) {
    arrange(NoDisplay::unset);
    PlotterArgs args;
    args.width = 333;
    args.height = 222;
    Plotter plotter(args);
    const Chart chart;
    chart.plot(plotter);
    plotter.setTitle("Prices");
    plotter.setXLabel("Day");
    QTemporaryDir directory;
    const std::string path = directory.filePath("chart.png").toStdString();
    plotter.saveImage(path);
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(333, 222));
}

// Pixels of the axis font colour in the y-axis strip: the tick labels.
int labelPixels(const QImage& image, double scale) {
    const int strip = static_cast<int>(PlotterArgs{}.yAxisMarginPx * scale);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Skips the first two columns of the strip, next to the plot area, so dark pixels there
        // are not taken for labels.
        for (int x = image.width() - strip + 2; x < image.width(); ++x) {
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

// Charts in one process share their GL programs and glyph atlases: a plotter
// made after another uses what the first one made, and keeps drawing when
// the first one is gone.
TEST(ChartsInOneProcess, ALaterPlotterDrawsItsCandlesAfterTheFirstIsDestroyed) {
    arrange(NoDisplay::unset);
    const Chart data;
    // Held by pointer so that the test can destroy it while the later plotter lives on.
    auto first = std::make_unique<Plotter>();
    data.plot(*first);
    // Draws the first chart before the second plotter exists, so whatever the two share has been
    // made by the first.
    first->_grabFrameBuffer(0, 0);
    BandFrame later;
    data.plot(later.plotter);
    // One frame is drawn while the first plotter is still alive and another after it is gone. The
    // colours are read from the second, so resources that died with their maker would show there.
    later.grab();

    first.reset();
    later.setView(Chart::kView);
    later.grab();

    EXPECT_THAT(later.at(Chart::x(0), 50.0), IsColor(kUp));
    EXPECT_THAT(later.at(Chart::x(1), 50.0), IsColor(kDown));
    EXPECT_THAT(later.at(Chart::x(2), 50.0), IsColor(kUp));
}

// Each BandFrame ends with its turn of the loop, so every chart after the first is made when its
// predecessor is already destroyed. The images are loaded inside the loop and outlive their
// plotters.
TEST(ChartsInOneProcess, EveryChartOfTheSameDataSavesTheSameImage) {
    arrange(NoDisplay::unset);
    QTemporaryDir directory;
    std::vector<QImage> images;
    std::vector<int> programsLinked;
    for (int i = 0; i < 3; ++i) {
        BandFrame frame;
        Chart chart(frame);
        const QString path = directory.filePath(QString("chart-%1.png").arg(i));
        frame.plotter.saveImage(path.toStdString());
        images.emplace_back(path);
        firstRenderManager();  // its canvas's context current
        // Read after the save, when this chart's programs have been needed. The count belongs to
        // the share group of the current context, so the call before it has to come first.
        programsLinked.push_back(ShareGroupPrograms::of(QOpenGLContext::currentContext())->linkedCount());
    }

    // Two images that failed to load would compare equal, and so would two blank ones. The checks
    // for a loaded image, a candle and some labels come first so that the equalities below say
    // something.
    ASSERT_FALSE(images[0].isNull());
    EXPECT_THAT(pixelOfChart(images[0], PlotterArgs{}, 1.0, Chart::x(1), 50.0), IsColor(kDown));
    EXPECT_GT(labelPixels(images[0], 1.0), 0);
    EXPECT_TRUE(images[1] == images[0]) << "the second chart differs from the first";
    EXPECT_TRUE(images[2] == images[0]) << "the third chart differs from the first";
    // Keeps the next comparison from passing as 0 == 0 when nothing was counted.
    EXPECT_GT(programsLinked[0], 0);
    EXPECT_EQ(programsLinked[2], programsLinked[0]) << "later charts compiled programs again";
}

// Both images have the same logical size and differ in scale only. Were the image enlarged but the
// text kept at its size, the two label areas would be about equal and the lower bound would fail.
TEST(SaveImage, ScaleTwoDrawsTheTickLabelsAtTwiceTheirSize) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    QTemporaryDir directory;
    ImageSettings settings;
    settings.width = 400;
    settings.height = 300;
    const QString single = directory.filePath("single.png");
    const QString twice = directory.filePath("twice.png");
    frame.plotter.saveImage(single.toStdString(), 0, 0, settings);
    settings.scale = 2.0;
    frame.plotter.saveImage(twice.toStdString(), 0, 0, settings);

    const int singleArea = labelPixels(QImage(single), 1.0);
    const int twiceArea = labelPixels(QImage(twice), 2.0);
    ASSERT_GT(singleArea, 0);
    // Glyphs twice as tall and wide cover about four times the pixels.
    EXPECT_GT(twiceArea, 3 * singleArea);
    // With 1000 dark pixels at scale 1, the accepted range at scale 2 is 3001 to 4999. The room
    // around 4000 is for smoothed edges, which do not grow exactly with the scale.
    EXPECT_LT(twiceArea, 5 * singleArea);
}

// The second name has its extension in capitals, so the choice of format must ignore case.
TEST(SaveImage, JpegByItsExtension) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    QTemporaryDir directory;
    for (const char* name : {"chart.jpg", "chart.JPEG"}) {
        const QString path = directory.filePath(name);
        frame.plotter.saveImage(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // Looks at the first bytes of the file itself. Loading it as a QImage would not do, since
        // Qt can recognise a PNG by its content even under a .jpg name.
        EXPECT_TRUE(file.read(3).startsWith("\xFF\xD8\xFF")) << name << " is not a JPEG file";
    }
}

struct RefusedCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // characters GoogleTest accepts there.
    const char* name;
    // A std::string rather than a const char*, so that it can carry a NUL byte.
    std::string file;  // inside the test's directory; empty for an empty path
    ImageSettings settings;
    int row = 0;
    Thrown thrown;
    std::string message;  // its start; "{}" stands for the path
};

// std::nullopt leaves a dimension unset, so a case can spoil one setting and leave the others at
// values that are accepted.
ImageSettings sized(std::optional<int> width, std::optional<int> height, double scale = 1.0) {
    ImageSettings settings;
    settings.width = width;
    settings.height = height;
    settings.scale = scale;
    return settings;
}

class RefusedSave : public testing::TestWithParam<RefusedCase> {};

// A refused save must throw the right type with the right message and leave no trace: no new file,
// no leftover temporary file, and the earlier image unchanged to the byte. The first, successful
// save supplies that image and shows that the chart could be saved, so the refusal comes from the
// case's own arguments.
TEST_P(RefusedSave, ThrowsAndLeavesTheDirectoryAsItWas) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    QTemporaryDir directory;
    const std::string earlier = directory.filePath("earlier.png").toStdString();
    frame.plotter.saveImage(earlier);
    QFile earlierFile(QString::fromStdString(earlier));
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlierFile.readAll();
    // Closed so that the check at the end opens the path anew and reads from the start, which also
    // sees a file that was swapped for another under the same name.
    earlierFile.close();
    const std::vector<std::string> filesBefore = filesIn(directory);

    const RefusedCase c = GetParam();
    // An empty name has to stay an empty path. Passed through filePath() it would become a path to
    // the directory, which is not empty.
    const std::string path = c.file.empty() ? "" : directory.filePath(QString::fromStdString(c.file)).toStdString();
    std::string message = c.message;
    // Fills in the path, which is known only at run time because the directory is temporary. For
    // "chart.bmp" in /tmp/d the expected text begins: The image file "/tmp/d/chart.bmp" must end
    // in. Only the first "{}" is replaced.
    if (const size_t at = message.find("{}"); at != std::string::npos) {
        message.replace(at, 2, path);
    }
    try {
        frame.plotter.saveImage(path, c.row, 0, c.settings);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(c.thrown, Thrown::invalidArgument) << e.what();
        // Only the start is compared, since some messages go on with text that depends on the
        // system, such as the largest size GL can render.
        EXPECT_THAT(e.what(), StartsWith(message));
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(c.thrown, Thrown::runtimeError) << e.what();
        EXPECT_THAT(e.what(), StartsWith(message));
    }
    EXPECT_EQ(filesIn(directory), filesBefore);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlierFile.readAll(), earlierBytes);
}

// The NUL case passes the length 10 (5 + 1 + 4 bytes), because a plain literal would end after
// "chart". In TinyScale 100 * 0.001 = 0.1 rounds to 0 pixels, though size and scale are each valid
// alone. Two cases use earlier.png, which the test has already written: once as a target that bad
// settings must not touch, once as a file standing where a directory is needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSave,
    testing::Values(
        RefusedCase{"EmptyPath", "", {}, 0, Thrown::invalidArgument, "The image file path must not be empty."},
        RefusedCase{"NulByteInName", std::string("chart\0.png", 10), {}, 0, Thrown::invalidArgument,
                    "The image file path must not hold a NUL byte, where the system would cut it short."},
        RefusedCase{"UnknownExtension", "chart.bmp", {}, 0, Thrown::invalidArgument,
                    "The image file \"{}\" must end in .png, .jpg or .jpeg to choose its format."},
        RefusedCase{"NoExtension", "chart", {}, 0, Thrown::invalidArgument, "The image file \"{}\" must end in"},
        RefusedCase{"OnlyAnExtension", ".png", {}, 0, Thrown::invalidArgument, "The image file \"{}\" must end in"},
        RefusedCase{"ExistingFileReplacedOnlyWhenValid", "earlier.png", sized(0, 300), 0, Thrown::invalidArgument,
                    "Image width and height must be at least 1 logical pixel, got 0."},
        RefusedCase{"NegativeHeight", "chart.png", sized(std::nullopt, -5), 0, Thrown::invalidArgument,
                    "Image width and height must be at least 1 logical pixel, got -5."},
        RefusedCase{"ZeroScale", "chart.png", sized(std::nullopt, std::nullopt, 0.0), 0, Thrown::invalidArgument,
                    "Image scale must be a finite number above 0, got 0."},
        RefusedCase{"NaNScale", "chart.png", sized(std::nullopt, std::nullopt, std::nan("")), 0,
                    Thrown::invalidArgument, "Image scale must be a finite number above 0, got nan."},
        RefusedCase{"BeyondWhatGlRenders", "chart.png", sized(200000, 300), 0, Thrown::invalidArgument,
                    "The image would be 200000 x 300 pixels; it needs at least 1 and at most"},
        RefusedCase{"TinyScale", "chart.png", sized(100, 100, 0.001), 0, Thrown::invalidArgument,
                    "The image would be 0 x 0 pixels"},
        RefusedCase{"MissingSubplot", "chart.png", {}, 2, Thrown::runtimeError,
                    "Cannot activate subplot at row: 2, col: 0, it does not exist."},
        RefusedCase{"MissingDirectory", "missing/chart.png", {}, 0, Thrown::runtimeError,
                    "Cannot write the image file \"{}\": "},
        RefusedCase{"DirectoryIsAFile", "earlier.png/chart.png", {}, 0, Thrown::runtimeError,
                    "Cannot write the image file \"{}\": "}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(SaveImage, ADirectoryIsRefusedBeforeAnythingIsWritten) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    QTemporaryDir directory;
    const std::string path = directory.filePath("charts.png").toStdString();
    // The directory's name ends in .png, so the extension is acceptable and the refusal must come
    // from what the path names. filesIn() leaves directories out, so the empty list below means
    // that no file was written beside it.
    ASSERT_TRUE(QDir(directory.path()).mkdir("charts.png"));
    expectThrown([&] { frame.plotter.saveImage(path); }, Thrown::invalidArgument,
                 "The image file path \"" + path + "\" names a directory.");
    EXPECT_EQ(filesIn(directory), std::vector<std::string>{});
}

TEST(SaveImage, ReplacesAnExistingFileWithTheWholeImageAndLeavesNothingElse) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    QTemporaryDir directory;
    const QString path = directory.filePath("chart.png");
    {
        // The inner scope closes the file, which flushes its text to disk before the save replaces
        // it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not an image");
    }
    frame.plotter.saveImage(path.toStdString());
    EXPECT_FALSE(QImage(path).isNull());
    EXPECT_EQ(filesIn(directory), std::vector<std::string>{"chart.png"});
}

TEST(SaveImage, FileNamesThatAreNotUtf8AreWrittenAsTheirBytes) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    QTemporaryDir directory;
    // The paths are joined as std::string and never pass through QString, which would replace the
    // invalid bytes before saveImage() saw them.
    const std::string folder = directory.path().toStdString();
    // Both would be three U+FFFD characters as Unicode: one file overwriting the other.
    const std::vector<std::string> names = {"\xff\xfe\x80.png", "\xff\xfe\x81.png"};
    for (const std::string& name : names) {
        frame.plotter.saveImage(folder + "/" + name);
    }
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        written.push_back(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        // Filled with NUL bytes, so a file shorter than the 8-byte PNG signature fails the
        // comparison.
        std::string signature(8, '\0');
        file.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    }
    // directory_iterator gives no fixed order. The list of names is already in ascending byte
    // order, 0x80 before 0x81, so only the found names need sorting.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, names);
    // In the message the invalid byte appears as the four characters \xFF, which keeps the text
    // printable while still telling such names apart.
    expectThrown([&] { frame.plotter.saveImage(folder + "/missing\xff/chart.png"); }, Thrown::runtimeError,
                 "Cannot write the image file \"" + folder + "/missing\\xFF/chart.png\": No such file or directory.");
    // Qt cannot name these files to remove them with the directory.
    for (const std::string& name : names) {
        std::filesystem::remove(folder + "/" + name);
    }
}

// start() needs a real display, while the plotter's private one is enough for saving. After the
// refusal the same plotter must still save its chart, which is read back from the file.
TEST(StartWithoutDisplay, ThrowsAndLeavesThePlotterUsable) {
    arrange(NoDisplay::unset);
    BandFrame frame;
    Chart chart(frame);
    expectThrown([&] { frame.plotter.start(); }, Thrown::runtimeError,
                 "start() cannot show the window: no display server is reachable (DISPLAY and WAYLAND_DISPLAY are "
                 "unset or refuse connections). saveImage() renders charts without one.");
    QTemporaryDir directory;
    const QString path = directory.filePath("chart.png");
    frame.plotter.saveImage(path.toStdString());
    frame.frame = asFrame(QImage(path));
    EXPECT_THAT(frame.at(Chart::x(1), 50.0), IsColor(kDown)) << "the chart was lost";
}

TEST(HeadlessDisplay, WithoutXvfbThePlotterSaysWhatIsMissing) {
    arrange(NoDisplay::unset);
    QTemporaryDir emptyPath;
    // PATH names an empty directory, so no Xvfb can be found there even on a machine that has it.
    // The change lasts for the rest of the process.
    setenv("PATH", emptyPath.path().toLocal8Bit().constData(), 1);
    expectThrown([] { Plotter plotter; }, Thrown::runtimeError,
                 "No display server is reachable (DISPLAY and WAYLAND_DISPLAY are unset or refuse connections) and no "
                 "private one could be started: Xvfb is not installed (Debian package xvfb) or not on PATH.");
    // DISPLAY was unset by arrange(). A failed start must not leave it naming a server that does
    // not exist.
    EXPECT_EQ(std::getenv("DISPLAY"), nullptr) << "the environment changed";
}

// Also false when the path cannot be reached for another reason, since access() then fails too.
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The child starts the private server, sends its display name through the pipe and kills itself.
// The parent then watches the server's lock file to learn whether the server ended with it.
TEST(HeadlessDisplay, ThePrivateServerEndsWhenItsProcessIsKilled) {
    arrange(NoDisplay::unset);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // Before any Qt thread exists in this process, so a plain fork is safe.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HeadlessDisplay::ensureDisplay();
        const std::string display = std::getenv("DISPLAY");
        (void)!write(report[1], display.data(), display.size());
        // SIGKILL cannot be caught, so no destructor or exit handler can stop the server. It also
        // keeps the child from running on into the parent's half of the test.
        raise(SIGKILL);  // no clean-up of any kind
    }
    // With its own write end still open, the parent could never see the end of the pipe, and
    // read() would block if the child died without writing.
    close(report[1]);
    char buffer[32] = {};
    // Reads one byte less than the buffer holds, so the zero-filled last byte still ends the
    // string.
    const ssize_t count = read(report[0], buffer, sizeof(buffer) - 1);
    close(report[0]);
    // Returns once the child is dead, so the wait below measures only how long the server takes to
    // follow it.
    waitpid(child, nullptr, 0);
    ASSERT_GT(count, 1);
    ASSERT_EQ(buffer[0], ':');
    // Drops the colon: ":99" gives /tmp/.X99-lock, the place where X servers keep their lock.
    const std::string lock = "/tmp/.X" + std::string(buffer + 1) + "-lock";
    // The server removes its lock file as it ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The server ends on its own time, so its lock is polled every 50 ms for up to 30 seconds. A
    // steady clock keeps changes of the system time out of the deadline.
    while (exists(lock) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(exists(lock)) << "the server of " << buffer << " outlived its process";
}

#ifdef VEXMIRA_VIEW_PATH
TEST(VexmiraViewWithoutDisplay, ScreenshotIsWritten) {
    arrange(NoDisplay::unset);
    QTemporaryDir directory;
    const QString png = directory.filePath("chart.png");
    QProcess view;
    // The child process inherits this environment, so arrange() decides what display it finds as
    // well.
    view.start(VEXMIRA_VIEW_PATH, {"--screenshot", png});
    // False after two minutes, or if the program could not be started, so neither hangs the suite.
    ASSERT_TRUE(view.waitForFinished(120000));
    ASSERT_EQ(view.exitCode(), 0) << view.readAllStandardError().toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // No size is passed on the command line, so this is the size the program chooses by itself.
    EXPECT_EQ(image.size(), QSize(1280, 720));
}
#endif

}  // namespace
