// vexmira-view: opens a candle CSV file and shows it as a chart: candles with
// a 20-candle moving average on top, the close as a line below.
//
//   vexmira-view [FILE.csv] [--screenshot OUT.png]
//
// Without FILE the project's sample data is shown. With --screenshot the chart
// is rendered without showing a window and written to OUT.png, which also
// works on a machine without a desktop session.

#include <QImage>
#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vexmira/Plotter.h>

namespace {

struct Options {
    std::string csvPath = VEXMIRA_SAMPLE_CSV;
    std::optional<std::string> screenshotPath;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    bool pathGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            options.screenshotPath = argv[++i];
        } else if (argv[i][0] != '-' && !pathGiven) {
            options.csvPath = argv[i];
            pathGiven = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

constexpr size_t kAverageWindow = 20;

// Mean of the last kAverageWindow closes (fewer at the start).
std::vector<float> movingAverage(const std::vector<float>& values) {
    std::vector<float> average(values.size());
    double sum = 0.0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i >= kAverageWindow) {
            sum -= values[i - kAverageWindow];
        }
        average[i] = static_cast<float>(sum / static_cast<double>(std::min(i + 1, kAverageWindow)));
    }
    return average;
}

bool writePng(const FrameBufferData& frame, const std::string& path) {
    const QImage image(frame.bytes.data(), frame.width, frame.height, frame.width * 4, QImage::Format_RGBA8888);
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: vexmira-view [FILE.csv] [--screenshot OUT.png]\n";
        return 2;
    }
    try {
        PlotterArgs args;
        args.width = 1280;
        args.height = 720;
        Plotter plotter(args);

        const CandleDataCSV candles = plotter._readDataFromCSV(options->csvPath);
        std::cout << "vexmira-view: " << candles.close.size() << " candles from " << options->csvPath << "\n";
        const std::vector<float> average = movingAverage(candles.close);
        const std::optional<XDates> dates =
            candles.dates.empty() ? std::nullopt : std::optional<XDates>(XDates(candles.dates));

        plotter.addLinkedSubplot(0.3);
        plotter.candlestick(candles.open.data(), candles.open.size(), candles.high.data(), candles.high.size(),
                            candles.low.data(), candles.low.size(), candles.close.data(), candles.close.size(), dates);
        LineSettings averageLine;
        averageLine.color = {0.16f, 0.38f, 0.85f, 1.0f};
        averageLine.width = 0.4;
        // The dates label the whole canvas: the candles' call set them once.
        plotter.line(average, averageLine, 0);
        LineSettings closeLine;
        closeLine.color = {0.35f, 0.35f, 0.35f, 1.0f};
        plotter.line(candles.close, closeLine, 1);

        if (options->screenshotPath) {
            if (!writePng(plotter._grabFrameBuffer(0, 0), *options->screenshotPath)) {
                std::cerr << "vexmira-view: cannot write " << *options->screenshotPath << "\n";
                return 1;
            }
            return 0;
        }
        plotter.start();
    } catch (const std::exception& e) {
        std::cerr << "vexmira-view: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
