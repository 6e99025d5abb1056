// vexmira-view: opens a candle CSV file and shows it as a chart: candles with
// a 20-candle moving average and markers at the highest high and lowest low on
// top, the close as a line below and, when the file has a volume column, the
// volume as bars at the bottom. Column names are found whatever their case
// (Last or Price serve as the close), and the summary line says which were
// used. Dates that parse as calendar dates are plotted as time points, the
// rows oldest first whatever order the file has. A file that cannot be
// charted ends the program with a one-line error and status 1.
//
//   vexmira-view [FILE.csv] [--screenshot OUT.png] [--replay SPEED]
//
// Without FILE the project's sample data is shown. With --screenshot the chart
// is rendered without showing a window and written to OUT.png (or .jpg), which
// also works on a machine without any display server. With --replay the first
// half of the file is shown as history and the rest arrives as a live feed,
// SPEED candles a second, each candle built from a few ticks.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <memory>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vexmira/Plotter.h>

#include "CandleColumns.h"
#include "CandleFileCheck.h"
#include "CandleReplay.h"
#include "DateParsing.h"
#include "PriceExtremes.h"
#include "RowOrder.h"
#include "VolumeColumn.h"

namespace {

struct Options {
    std::string csvPath = VEXMIRA_SAMPLE_CSV;
    std::optional<std::string> screenshotPath;
    std::optional<double> replaySpeed;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    bool pathGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            options.screenshotPath = argv[++i];
        } else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const double speed = std::strtod(argv[++i], &end);
            if (*end != '\0' || !std::isfinite(speed) || speed <= 0.0) {
                return std::nullopt;
            }
            options.replaySpeed = speed;
        } else if (argv[i][0] != '-' && !pathGiven) {
            options.csvPath = argv[i];
            pathGiven = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Errors are reported on one line, whatever the text they come with.
std::string firstLine(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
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

// Volume bars coloured like their candles: two bar plots, each with a gap
// (NaN) where the other one has its bar.
struct SplitVolume {
    std::vector<float> rising;
    std::vector<float> falling;
};

SplitVolume splitByDirection(const std::vector<float>& volume, const CandleDataCSV& candles) {
    const float gap = std::numeric_limits<float>::quiet_NaN();
    SplitVolume split{std::vector<float>(volume.size(), gap), std::vector<float>(volume.size(), gap)};
    for (size_t i = 0; i < volume.size(); ++i) {
        (candles.close[i] >= candles.open[i] ? split.rising : split.falling)[i] = volume[i];
    }
    return split;
}

// A volume column that cannot be read costs the volume band, not the chart.
// In file order, like the candles as read.
std::optional<std::vector<float>> readVolume(const std::string& path, const CandleColumns& columns,
                                             std::size_t candleCount) {
    if (!columns.volume) {
        return std::nullopt;
    }
    try {
        std::vector<float> volume = readVolumeColumn(path, *columns.volume);
        if (volume.size() != candleCount) {
            std::cerr << "vexmira-view: no volume band: " << volume.size() << " volumes for " << candleCount
                      << " candles\n";
            return std::nullopt;
        }
        return volume;
    } catch (const std::exception& e) {
        std::cerr << "vexmira-view: no volume band: " << firstLine(e.what()) << "\n";
        return std::nullopt;
    }
}

// One scatter marker; the plot views these arrays.
struct Marker {
    std::vector<int> x;
    std::vector<float> y;
};

// A downward triangle just over the highest high and an upward one just under
// the lowest low.
struct ExtremeMarkers {
    Marker overHighestHigh;
    Marker underLowestLow;
};

std::optional<ExtremeMarkers> placeExtremeMarkers(const CandleDataCSV& candles) {
    const std::optional<PriceExtremes> extremes = findPriceExtremes(candles.high, candles.low);
    if (!extremes) {
        return std::nullopt;
    }
    const float highest = candles.high[static_cast<size_t>(extremes->highestHighIndex)];
    const float lowest = candles.low[static_cast<size_t>(extremes->lowestLowIndex)];
    const float clearance = 0.02f * (highest - lowest);
    return ExtremeMarkers{{{extremes->highestHighIndex}, {highest + clearance}},
                          {{extremes->lowestLowIndex}, {lowest - clearance}}};
}

// Everything the plots view: it must outlive the plotter's window.
struct ChartSeries {
    CandleDataCSV candles;
    // The dates as time points, when every one of them parses as a date.
    std::optional<std::vector<TimePoint>> times;
    std::vector<float> average;
    std::optional<SplitVolume> volume;
    std::optional<ExtremeMarkers> extremes;

    std::optional<XDates> dates() const {
        if (times) {
            return XDates(*times);
        }
        return candles.dates.empty() ? std::nullopt : std::optional<XDates>(XDates(candles.dates));
    }
};

std::string isoDay(TimePoint point) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(point)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// How the x axis is labelled: the span of the dates read as calendar dates,
// or that they stay text.
std::string describeDates(const ChartSeries& series) {
    if (series.times) {
        const auto [oldest, newest] = std::minmax_element(series.times->begin(), series.times->end());
        return ", dated " + isoDay(*oldest) + " to " + isoDay(*newest);
    }
    return series.candles.dates.empty() ? ", undated" : ", dates as text";
}

// The rows oldest first (when the dates say which is oldest), with the
// volumes of the same rows.
void putOldestFirst(ChartSeries& series, std::optional<std::vector<float>>& volume) {
    if (!series.times) {
        return;
    }
    const std::vector<std::size_t> order = oldestFirstOrder(*series.times);
    CandleDataCSV& candles = series.candles;
    candles.open = inOrder(candles.open, order);
    candles.high = inOrder(candles.high, order);
    candles.low = inOrder(candles.low, order);
    candles.close = inOrder(candles.close, order);
    candles.dates = inOrder(candles.dates, order);
    series.times = inOrder(*series.times, order);
    if (volume) {
        volume = inOrder(*volume, order);
    }
}

// The rows a replay feeds, taken off the end of the chart's series.
struct ReplayRows {
    std::vector<CandleTick> candles;
    std::vector<float> average;
    std::optional<SplitVolume> volume;
    std::vector<std::string> dates;
    std::optional<std::vector<TimePoint>> times;
};

template <typename T>
std::vector<T> takeFrom(std::vector<T>& values, std::size_t first) {
    std::vector<T> taken(values.begin() + static_cast<std::ptrdiff_t>(first), values.end());
    values.resize(first);
    return taken;
}

// Keeps the first half of the rows (at least one) as history.
ReplayRows takeReplayRows(ChartSeries& series) {
    CandleDataCSV& candles = series.candles;
    const std::size_t history = std::max<std::size_t>(1, candles.close.size() / 2);
    ReplayRows rows;
    const std::vector<float> open = takeFrom(candles.open, history);
    const std::vector<float> high = takeFrom(candles.high, history);
    const std::vector<float> low = takeFrom(candles.low, history);
    const std::vector<float> close = takeFrom(candles.close, history);
    for (std::size_t i = 0; i < close.size(); ++i) {
        rows.candles.push_back({open[i], high[i], low[i], close[i]});
    }
    rows.average = takeFrom(series.average, history);
    if (!candles.dates.empty()) {
        rows.dates = takeFrom(candles.dates, history);
    }
    if (series.times) {
        rows.times = takeFrom(*series.times, history);
    }
    if (series.volume) {
        rows.volume = SplitVolume{takeFrom(series.volume->rising, history), takeFrom(series.volume->falling, history)};
    }
    return rows;
}

// The points of replayed row i at one of its ticks, for every growing plot
// of the chart in feeding order: candles and average, close, then volume.
LivePoints replayPoints(const ReplayRows& rows, std::size_t i, const CandleTick& tick, bool first) {
    LivePoints points;
    points.plots.push_back({{tick.open}, {tick.high}, {tick.low}, {tick.close}, {}});
    points.plots.push_back({{}, {}, {}, {}, {rows.average[i]}});
    points.plots.push_back({{}, {}, {}, {}, {tick.close}});
    if (rows.volume) {
        points.plots.push_back({{}, {}, {}, {}, {rows.volume->rising[i]}});
        points.plots.push_back({{}, {}, {}, {}, {rows.volume->falling[i]}});
    }
    if (first && rows.times) {
        points.dates = std::vector<TimePoint>{(*rows.times)[i]};
    } else if (first && !rows.dates.empty()) {
        points.dates = std::vector<std::string>{rows.dates[i]};
    }
    return points;
}

constexpr int kPriceBand = 0;
constexpr int kCloseBand = 1;
constexpr int kVolumeBand = 2;

// The look of a trading terminal: the newest candle stands three spacings
// clear of the y axis, a short file fills the first view, the data keeps a
// margin of 5 % from the band's edges and the legends sit on a box of the
// background's colour. Set before the first plot, which takes its first view.
constexpr double kNewestRoomPoints = 3.0;
constexpr double kFitMargin = 0.05;

void useTraderLook(Plotter& plotter, const std::vector<double>& lowerBandHeights) {
    CameraSettings camera;
    camera.newestRoomPoints = kNewestRoomPoints;
    camera.showShortSeriesWhole = true;
    plotter.setCameraSettings(camera);
    YAxisSettings priceAxis;
    priceAxis.fitMargin = kFitMargin;
    plotter.setYAxisSettings(priceAxis, kPriceBand);
    // The lower bands are short: they keep the fewer ticks a short band
    // starts with.
    for (std::size_t i = 0; i < lowerBandHeights.size(); ++i) {
        YAxisSettings shortBandAxis = priceAxis;
        shortBandAxis.minNumTicks = 4;
        shortBandAxis.maxNumTicks = lowerBandHeights[i] <= 0.25 ? 6 : 8;
        plotter.setYAxisSettings(shortBandAxis, kCloseBand + static_cast<int>(i));
    }
}

LegendSettings legendOnBackground() {
    LegendSettings legend;
    legend.modeBackground = true;
    return legend;
}

void plotPrices(Plotter& plotter, const ChartSeries& series, const std::optional<XDates>& dates) {
    const CandleDataCSV& candles = series.candles;
    plotter.candlestick(candles.open.data(), candles.open.size(), candles.high.data(), candles.high.size(),
                        candles.low.data(), candles.low.size(), candles.close.data(), candles.close.size(), dates,
                        std::nullopt, kPriceBand);
    LineSettings averageLine;
    averageLine.color = {0.16f, 0.38f, 0.85f, 1.0f};
    averageLine.width = 0.4;
    // The dates label the whole canvas: the candles' call set them once.
    plotter.line(series.average, averageLine, kPriceBand);
    // Before the markers, which take no label: they point at the extremes of
    // the candles.
    plotter.setLegend({"Price", "SMA 20"}, legendOnBackground(), kPriceBand);
    if (series.extremes) {
        ScatterSettings marker;
        marker.shape = 2;
        marker.color = {0.10f, 0.30f, 0.75f, 1.0f};
        plotter.scatter(series.extremes->overHighestHigh.x, series.extremes->overHighestHigh.y, marker, kPriceBand);
        marker.shape = 1;
        marker.color = {0.85f, 0.45f, 0.05f, 1.0f};
        plotter.scatter(series.extremes->underLowestLow.x, series.extremes->underLowestLow.y, marker, kPriceBand);
    }
}

void plotClose(Plotter& plotter, const ChartSeries& series) {
    LineSettings closeLine;
    closeLine.color = {0.35f, 0.35f, 0.35f, 1.0f};
    plotter.line(series.candles.close, closeLine, kCloseBand);
    plotter.setLegend({"Close"}, legendOnBackground(), kCloseBand);
}

void plotVolume(Plotter& plotter, const SplitVolume& volume) {
    BarSettings risingBars;
    risingBars.color = {0.55f, 0.80f, 0.76f, 1.0f};
    plotter.bar(volume.rising, risingBars, kVolumeBand);
    BarSettings fallingBars;
    fallingBars.color = {0.97f, 0.62f, 0.66f, 1.0f};
    plotter.bar(volume.falling, fallingBars, kVolumeBand);
    YAxisSettings wholeNumbers;
    wholeNumbers.tickLabelDecimalPlaces = 0;
    wholeNumbers.fitMargin = kFitMargin;
    plotter.setYAxisSettings(wholeNumbers, kVolumeBand);
    plotter.setLegend({"Rising volume", "Falling volume"}, legendOnBackground(), kVolumeBand);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: vexmira-view [FILE.csv] [--screenshot OUT.png] [--replay SPEED]\n";
        return 2;
    }
    // Before any window exists: a file that cannot be charted opens none.
    const std::variant<CandleColumns, std::string> checked = checkCandleFile(options->csvPath);
    if (const std::string* problem = std::get_if<std::string>(&checked)) {
        std::cerr << "vexmira-view: " << *problem << "\n";
        return 1;
    }
    const CandleColumns& columns = std::get<CandleColumns>(checked);
    try {
        PlotterArgs args;
        args.width = 1280;
        args.height = 720;
        Plotter plotter(args);

        ChartSeries series;
        try {
            series.candles = readCandles(options->csvPath, columns);
        } catch (const std::exception& e) {
            std::cerr << "vexmira-view: " << firstLine(e.what()) << "\n";
            return 1;
        }
        if (series.candles.close.empty()) {
            std::cerr << "vexmira-view: no data rows in " << options->csvPath << "\n";
            return 1;
        }
        series.times = parseDates(series.candles.dates);
        std::cout << "vexmira-view: " << series.candles.close.size() << " candles from " << options->csvPath
                  << describeDates(series) << ", " << describeColumns(columns) << "\n";
        std::optional<std::vector<float>> volume = readVolume(options->csvPath, columns, series.candles.close.size());
        putOldestFirst(series, volume);
        series.average = movingAverage(series.candles.close);
        if (volume) {
            series.volume = splitByDirection(*volume, series.candles);
        }
        std::optional<ReplayRows> replayRows;
        if (options->replaySpeed) {
            replayRows = takeReplayRows(series);
        }
        series.extremes = placeExtremeMarkers(series.candles);
        const std::optional<XDates> dates = series.dates();

        const std::vector<double> lowerBandHeights = series.volume ? std::vector<double>{0.2, 0.2}
                                                                   : std::vector<double>{0.3};
        for (double height : lowerBandHeights) {
            plotter.addLinkedSubplot(height);
        }
        useTraderLook(plotter, lowerBandHeights);
        plotPrices(plotter, series, dates);
        plotClose(plotter, series);
        if (series.volume) {
            plotVolume(plotter, *series.volume);
        }

        if (options->screenshotPath) {
            ImageSettings image;
            image.width = args.width;
            image.height = args.height;
            plotter.saveImage(*options->screenshotPath, 0, 0, image);
            return 0;
        }
        std::unique_ptr<CandleReplay> replay;
        if (replayRows) {
            replay = std::make_unique<CandleReplay>(
                plotter, replayRows->candles, *options->replaySpeed,
                [rows = *replayRows](std::size_t i, const CandleTick& tick, bool first) {
                    return replayPoints(rows, i, tick, first);
                });
        }
        plotter.start();
    } catch (const std::exception& e) {
        std::cerr << "vexmira-view: " << firstLine(e.what()) << "\n";
        return 1;
    }
    return 0;
}
