/*
 * Runs the viewer program as a separate process and judges it from outside: exit code, text on its
 * output streams and the colours in the screenshot it saves. Helpers write a CSV into a temporary
 * directory, start the viewer on it and return what came back. The tests then count or locate
 * pixels of known colours to tell whether candles, volume bars and markers were drawn, and where.
 * The cases cover volume columns, broken files, date forms, column names and the replay argument.
 * Most tests create a Plotter before any process starts, because QProcess needs the application it
 * provides.
 */
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <vexmira/Plotter.h>

namespace {

int countColor(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each comparison adds 0 or 1. The match is exact in red, green and blue, and alpha is
            // ignored.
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

// The -1 stays in place when the viewer cannot start or is still running after the time limit, so
// a caller's check for exit code 0 fails in those cases too.
struct ViewRun {
    int exitCode = -1;
    QString errors;
    QImage image;
};

ViewRun runView(const QString& csvPath) {
    QTemporaryDir directory;
    const QString png = directory.filePath("chart.png");
    QProcess view;
    view.start(VEXMIRA_VIEW_PATH, {csvPath, "--screenshot", png});
    ViewRun run;
    if (view.waitForFinished(60000)) {
        run.exitCode = view.exitCode();
        run.errors = QString::fromUtf8(view.readAllStandardError());
        // The image is read into memory here because the temporary directory, with the PNG in it,
        // is deleted when this function returns. A missing PNG gives a null image, which callers
        // check for.
        run.image = QImage(png);
    }
    return run;
}

// Sixty small alternating candles (all of them in the first view), with a
// spike up at kSpikeRow and one down at kDipRow. volumeCell gives row i's
// volume text, or there is no "Volume" column when it is empty.
constexpr int kRows = 60;
constexpr int kSpikeRow = 12;
constexpr int kDipRow = 30;

// Even rows rise from 100 to 101 and odd rows fall from 101 to 100, all between 99 and 102 apart
// from the two spikes. Row 12 is "100,120,99,101" and row 30 is "100,102,80,101", before any
// volume. The same test of volumeCell decides the header and each row, which keeps the number of
// columns equal.
QString writeCandles(const QTemporaryDir& directory, const std::function<std::string(int)>& volumeCell) {
    std::string text = volumeCell ? "Open,High,Low,Close,Volume\n" : "Open,High,Low,Close\n";
    for (int i = 0; i < kRows; ++i) {
        const bool rising = i % 2 == 0;
        const std::string high = i == kSpikeRow ? "120" : "102";
        const std::string low = i == kDipRow ? "80" : "99";
        text += std::string(rising ? "100," : "101,") + high + "," + low + (rising ? ",101" : ",100");
        text += volumeCell ? "," + volumeCell(i) + "\n" : "\n";
    }
    const QString path = directory.filePath("candles.csv");
    QFile file(path);
    // A failure is recorded without leaving the function, so the path is still returned. The QFile
    // closes on return, which puts the whole text on disk before the viewer is started on it.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return path;
}

// Allows each channel to be off by up to 2, unlike the exact match in countColor.
bool near(QRgb pixel, QRgb color) {
    return std::abs(qRed(pixel) - qRed(color)) <= 2 && std::abs(qGreen(pixel) - qGreen(color)) <= 2 &&
           std::abs(qBlue(pixel) - qBlue(color)) <= 2;
}

// Pixels of a colour within the left part of the image, away from the
// legends' swatches in the top-right corners.
struct ColorSpot {
    int count = 0;
    double meanX = 0.0;
    double meanY = 0.0;
    int topY = -1;
};

// Looks at columns 0 to rightEdge - 1, so rightEdge must not exceed the image width. Matches at
// (10, 40) and (12, 44) give count 2, meanX 11, meanY 42 and topY 40.
ColorSpot findColor(const QImage& image, QRgb color, int rightEdge) {
    ColorSpot spot;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < rightEdge; ++x) {
            if (near(image.pixel(x, y), color)) {
                // Rows are scanned from the top, so the first match found is also the topmost.
                spot.topY = spot.count == 0 ? y : spot.topY;
                ++spot.count;
                spot.meanX += x;
                spot.meanY += y;
            }
        }
    }
    // Up to here the means hold sums; the guard avoids dividing by zero when the colour is absent.
    if (spot.count > 0) {
        spot.meanX /= spot.count;
        spot.meanY /= spot.count;
    }
    return spot;
}

const QRgb kRisingVolume = qRgb(140, 204, 194);
const QRgb kFallingVolume = qRgb(247, 158, 168);

struct VolumeCase {
    const char* name;
    std::function<std::string(int)> volumeCell;
    bool barsExpected;
    const char* warning;  // on standard error, or nullptr for none
};

class VexmiraViewVolume : public testing::TestWithParam<VolumeCase> {};

TEST_P(VexmiraViewVolume, DrawsAVolumeBandOnlyForAReadableVolumeColumn) {
    Plotter plotter;
    QTemporaryDir directory;
    const ViewRun run = runView(writeCandles(directory, GetParam().volumeCell));
    // A volume column that cannot be read is no error: the viewer must still succeed and save a
    // chart.
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_FALSE(run.image.isNull());
    if (GetParam().warning) {
        EXPECT_TRUE(run.errors.contains(GetParam().warning)) << run.errors.toStdString();
    } else {
        // With no warning expected, only this phrase is ruled out; other text on standard error is
        // tolerated.
        EXPECT_FALSE(run.errors.contains("no volume band")) << run.errors.toStdString();
    }

    // Keeps the left four fifths, columns 0 to 799 of an image 1000 wide.
    const int legendFree = run.image.width() * 4 / 5;
    for (const QRgb color : {kRisingVolume, kFallingVolume}) {
        const ColorSpot bars = findColor(run.image, color, legendFree);
        if (GetParam().barsExpected) {
            EXPECT_GT(bars.count, 500);
            // The volume band is the lowest, a fifth of the canvas.
            EXPECT_GT(bars.topY, run.image.height() * 3 / 4);
        } else {
            EXPECT_EQ(bars.count, 0);
        }
    }
}

// In "unreadableVolume" a single bad cell at row 7 is enough to lose the whole band. The nullptr
// in "noVolumeColumn" becomes an empty std::function, for which writeCandles leaves the column
// out.
INSTANTIATE_TEST_SUITE_P(
    Files, VexmiraViewVolume,
    testing::Values(VolumeCase{"volumeColumn", [](int i) { return std::to_string(1000 + 10 * i); }, true, nullptr},
                    VolumeCase{"noVolumeColumn", nullptr, false, nullptr},
                    VolumeCase{"unreadableVolume", [](int i) { return i == 7 ? std::string("n/a") : "1000"; },
                               false, "no volume band"}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

TEST(VexmiraView, MarksTheHighestHighAboveAndTheLowestLowBelow) {
    Plotter plotter;
    QTemporaryDir directory;
    const ViewRun run = runView(writeCandles(directory, nullptr));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_FALSE(run.image.isNull());

    const int legendFree = run.image.width() * 4 / 5;
    const ColorSpot overHigh = findColor(run.image, qRgb(26, 77, 191), legendFree);
    const ColorSpot underLow = findColor(run.image, qRgb(217, 115, 13), legendFree);
    // The count checks come before the position checks, since the means say nothing when no marker
    // pixel was found.
    ASSERT_GT(overHigh.count, 30);
    ASSERT_GT(underLow.count, 30);
    // The spike comes first, the dip later; the spike's marker is the higher.
    EXPECT_LT(overHigh.meanX, underLow.meanX);
    EXPECT_LT(overHigh.meanY, underLow.meanY);
    // Each marker lies outside its candle's wick: the spike's over the price
    // band's upper half, the dip's under it.
    EXPECT_LT(overHigh.meanY, run.image.height() * 0.6 * 0.25);
    // In an image 1000 tall the two limits are rows 150 and 450, a quarter and three quarters of
    // the way down the top 600 rows.
    EXPECT_GT(underLow.meanY, run.image.height() * 0.6 * 0.75);
}

// As in writeCandles, a write error is recorded and the path returned anyway. An empty text is no
// error: it leaves a file of zero bytes.
QString writeText(const QTemporaryDir& directory, const std::string& text) {
    const QString path = directory.filePath("candles.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return path;
}

struct BadFileCase {
    const char* name;
    // An empty string differs from nullptr: it creates a file with nothing in it, which has a
    // message of its own.
    const char* text;  // nullptr: no file at all
    const char* message;
};

class VexmiraViewBadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(VexmiraViewBadFile, FailsWithOneLineAndNoChart) {
    Plotter plotter;  // provides the application for QProcess
    QTemporaryDir directory;
    // The directory is new and empty, so a path in it that was never written is sure not to exist.
    const QString csv = GetParam().text ? writeText(directory, GetParam().text) : directory.filePath("missing.csv");
    const QString png = directory.filePath("chart.png");
    QProcess view;
    view.start(VEXMIRA_VIEW_PATH, {csv, "--screenshot", png});
    ASSERT_TRUE(view.waitForFinished(60000));
    EXPECT_EQ(view.exitCode(), 1);
    const QString errors = QString::fromUtf8(view.readAllStandardError());
    // The whole of standard error is compared, so the message must name the path exactly as
    // passed, and a second line of output would fail the test.
    const QString expected = "vexmira-view: " + (GetParam().text ? csv : directory.filePath("missing.csv")) +
                             QString::fromUtf8(GetParam().message) + "\n";
    EXPECT_EQ(errors, expected);
    EXPECT_FALSE(QFile::exists(png));
}

INSTANTIATE_TEST_SUITE_P(
    Files, VexmiraViewBadFile,
    testing::Values(
        BadFileCase{"Unreadable", nullptr, " cannot be read"},
        BadFileCase{"NoCloseColumn", "Date,Open,High,Low\n2024-01-02,1,2,0.5\n",
                    " has no \"Close\" column (it needs Open, High, Low and Close)"},
        BadFileCase{"NonNumericPrice", "Open,High,Low,Close\n1,2,0.5,1.5\n1,n/a,0.5,1.5\n",
                    " line 3: High price \"n/a\" is not a number"},
        BadFileCase{"MissingPrice", "Open,High,Low,Close\n1,2,0.5,1.5\n1,2,0.5,1.5\n1,2,,1.5\n",
                    " line 4: missing Low price"},
        BadFileCase{"NoDataRows", "Date,Open,High,Low,Close\n", " has no data rows"},
        BadFileCase{"Empty", "", " is empty (it needs a header with Open, High, Low and Close)"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// Forty rising candles, each a step above the one before in time, written
// newest first with dates of the given form.
std::string risingCandlesNewestFirst(const std::function<std::string(int)>& dateOfDay) {
    std::string text = "Date,Open,High,Low,Close,Volume,Adj. Close*\n";
    for (int day = 39; day >= 0; --day) {
        // Prices climb 2 a day, so time order shows as height in the chart. The first row written
        // is day 39, with open 178, high 180, low 177, close 179 and volume 910000390. The last
        // column repeats the open, so it differs from the close by 1.
        const int open = 100 + 2 * day;
        text += dateOfDay(day) + "," + std::to_string(open) + "," + std::to_string(open + 2) + "," +
                std::to_string(open - 1) + "," + std::to_string(open + 1) + ",9" + std::to_string(1000000 + day) +
                "0," + std::to_string(open) + "\n";
    }
    return text;
}

// Like ViewRun but with standard output as well, where the viewer reports the dates and columns it
// read.
struct ViewOutput {
    int exitCode = -1;
    QString output;
    QString errors;
    QImage image;
};

// Follows runView's steps, including loading the image before its directory is removed.
ViewOutput runViewOn(const QString& csvPath) {
    QTemporaryDir directory;
    const QString png = directory.filePath("chart.png");
    QProcess view;
    view.start(VEXMIRA_VIEW_PATH, {csvPath, "--screenshot", png});
    ViewOutput run;
    if (view.waitForFinished(60000)) {
        run.exitCode = view.exitCode();
        run.output = QString::fromUtf8(view.readAllStandardOutput());
        run.errors = QString::fromUtf8(view.readAllStandardError());
        run.image = QImage(png);
    }
    return run;
}

struct DateFormCase {
    const char* name;
    std::function<std::string(int)> dateOfDay;  // day 0 is 2003-08-11
    const char* span;
};

// Pads one digit with a zero, 7 to "07", and leaves 30 as it is. Meant for values from 0 to 99.
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Day 0 to 39: 11 August to 19 September 2003.
int monthOf(int day) { return day < 21 ? 8 : 9; }
// Day 20 is 31 August, day 21 is 1 September and day 39 is 19 September.
int dayOfMonth(int day) { return day < 21 ? 11 + day : day - 20; }

class VexmiraViewDates : public testing::TestWithParam<DateFormCase> {};

TEST_P(VexmiraViewDates, NewestFirstFileRunsOldestToNewestOnCalendarDates) {
    Plotter plotter;
    QTemporaryDir directory;
    const ViewOutput run = runViewOn(writeText(directory, risingCandlesNewestFirst(GetParam().dateOfDay)));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains(GetParam().span)) << run.output.toStdString();
    ASSERT_FALSE(run.image.isNull());

    // Every candle rises and each stands higher than the one before it in
    // time: the oldest must be on the left, low in the price band.
    const int priceBandBottom = static_cast<int>(run.image.height() * 0.55);
    const QRgb up = qRgb(8, 153, 129);
    QImage left = run.image.copy(0, 0, run.image.width() / 3, priceBandBottom);
    // This is the middle third, not the right one, so the legends in the top-right corners stay
    // out of the sample.
    QImage right = run.image.copy(run.image.width() / 3, 0, run.image.width() / 3, priceBandBottom);
    const ColorSpot older = findColor(left, up, left.width());
    const ColorSpot newer = findColor(right, up, right.width());
    ASSERT_GT(older.count, 100);
    ASSERT_GT(newer.count, 100);
    // A larger y is lower in the image. The older candles must lie lower by more than a fifth of
    // the sampled height, so a small difference is not enough.
    EXPECT_GT(older.meanY, newer.meanY + priceBandBottom / 5.0) << "time runs right to left";
}

// Every form describes the same 40 days and must give the same span. With slashes, 08/11/2003
// could be read either way round, but later rows such as 08/31/2003 only work with the month
// first. In Unix seconds, 1060560000 is midnight UTC on 11 August 2003, and a day adds 86400.
INSTANTIATE_TEST_SUITE_P(
    Forms, VexmiraViewDates,
    testing::Values(
        DateFormCase{"DayMonthNameYear",
                     [](int day) { return std::to_string(dayOfMonth(day)) + (monthOf(day) == 8 ? "-Aug-03" : "-Sep-03"); },
                     "dated 2003-08-11 to 2003-09-19"},
        DateFormCase{"Iso",
                     [](int day) { return "2003-" + twoDigits(monthOf(day)) + "-" + twoDigits(dayOfMonth(day)); },
                     "dated 2003-08-11 to 2003-09-19"},
        DateFormCase{"IsoDateTime",
                     [](int day) {
                         return "2003-" + twoDigits(monthOf(day)) + "-" + twoDigits(dayOfMonth(day)) + "T09:30:00Z";
                     },
                     "dated 2003-08-11 to 2003-09-19"},
        DateFormCase{"MonthFirstSlashes",
                     [](int day) { return twoDigits(monthOf(day)) + "/" + twoDigits(dayOfMonth(day)) + "/2003"; },
                     "dated 2003-08-11 to 2003-09-19"},
        DateFormCase{"UnixSeconds", [](int day) { return std::to_string(1060560000 + 86400 * day); },
                     "dated 2003-08-11 to 2003-09-19"}),
    [](const testing::TestParamInfo<DateFormCase>& info) { return std::string(info.param.name); });

// Minute bars as an exchange exports them: lower-case names, the close as
// "last", month/day/year date-times without seconds.
TEST(VexmiraView, ReadsLowerCaseColumnsLastAsCloseAndSlashedDateTimes) {
    Plotter plotter;
    QTemporaryDir directory;
    std::string text = "date,open,high,low,last,volume\n";
    for (int minute = 0; minute < 40; ++minute) {
        // Minutes since midnight, starting at 570 for 9:30. At minute 30 it is 600, written
        // "10:00"; the hour itself is not padded, so the first rows read "9:30", "9:31".
        const int clock = 9 * 60 + 30 + minute;
        const int open = 100 + 2 * minute;
        text += "11/5/2019 " + std::to_string(clock / 60) + ":" + twoDigits(clock % 60) + "," + std::to_string(open) +
                "," + std::to_string(open + 2) + "," + std::to_string(open - 1) + "," + std::to_string(open + 1) +
                "," + std::to_string(1000 + minute) + "\n";
    }
    const ViewOutput run = runViewOn(writeText(directory, text));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains("40 candles")) << run.output.toStdString();
    // All forty bars fall on one day, so both ends of the span are the same date.
    EXPECT_TRUE(run.output.contains("dated 2019-11-05 to 2019-11-05")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("columns open, high, low, last as close, date, volume"))
        << run.output.toStdString();
    ASSERT_FALSE(run.image.isNull());
    EXPECT_GT(findColor(run.image, kRisingVolume, run.image.width() * 4 / 5).count, 500) << "no volume bars";
}

}  // namespace

namespace {

// The parameter is the text given after --replay; an empty one means the option is passed with
// nothing after it.
class VexmiraViewReplaySpeed : public testing::TestWithParam<const char*> {};

TEST_P(VexmiraViewReplaySpeed, OtherThanAPositiveNumberShowsTheUsage) {
    Plotter plotter;  // provides the application for QProcess
    QProcess view;
    QStringList args{"--replay"};
    if (*GetParam() != '\0') {
        args << GetParam();
    }
    view.start(VEXMIRA_VIEW_PATH, args);
    ASSERT_TRUE(view.waitForFinished(60000));
    // Wrong usage ends with 2, apart from the 1 that an unusable CSV file gives.
    EXPECT_EQ(view.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(view.readAllStandardError()).toStdString(),
              "usage: vexmira-view [FILE.csv] [--screenshot OUT.png] [--replay SPEED]\n");
}

// "0" and "inf" are here because reading as a number is not enough, and "5x" because a number
// followed by other text must be refused too.
INSTANTIATE_TEST_SUITE_P(Speeds, VexmiraViewReplaySpeed, testing::Values("", "0", "-3", "fast", "5x", "inf"));

}  // namespace
