// vexmira-view: opens a candle CSV file and shows it in a chart window.
//
//   vexmira-view [FILE.csv] [--screenshot OUT.png]
//
// Without FILE the project's sample data is shown. With --screenshot the chart
// is rendered without showing a window and written to OUT.png, which also
// works on a machine without a desktop session.

#include <QImage>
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
