/*
 * Shows a daily candlestick chart from a CSV file above an intraday line chart of the series
 * picked in a dock list. Picking a series replaces the intraday chart, links its x axis to the
 * daily one and resumes a feed that was asked for. The feed appends points from its own thread,
 * which therefore has to be joined before the intraday chart is replaced or the window goes.
 */
#include "EmbeddedWindow.h"

#include <QDockWidget>
#include <QListWidget>
#include <QSplitter>
#include <cmath>
#include <exception>
#include <iostream>

namespace {

constexpr int kIntradayDays = 15;

std::vector<float> colorOf(const std::string& name) {
    if (name == "Open") {
        return {1.0f, 0.6f, 0.0f};
    }
    if (name == "High") {
        return {0.0f, 0.75f, 0.3f};
    }
    if (name == "Low") {
        return {0.85f, 0.1f, 0.1f};
    }
    // Close, and any name not listed above, gets this colour.
    return {0.16f, 0.38f, 1.0f};
}

PlotterArgs chartArgs() {
    PlotterArgs args;
    args.colorMode = ColorMode::dark;
    return args;
}

}  // namespace

EmbeddedWindow::EmbeddedWindow(const std::string& csvPath)
    : price(std::make_unique<Plotter>(chartArgs())) {
    prices = dailyPricesFrom(price->_readDataFromCSV(csvPath));
    price->candlestick(prices.open, prices.high, prices.low, prices.close, prices.days);
    price->setTitle("Daily");

    charts = new QSplitter(Qt::Vertical, this);
    charts->addWidget(price->widget());
    setCentralWidget(charts);

    series = new QListWidget();
    series->addItems({"Close", "Open", "High", "Low"});
    auto* dock = new QDockWidget("Series", this);
    dock->setWidget(series);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    connect(series, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { showSeries(name.toStdString()); });
    // Done after the connect: the change of row emits the signal, and that builds the first
    // intraday chart.
    series->setCurrentRow(0);

    setWindowTitle("vexmira in a host window");
    resize(1200, 800);
}

EmbeddedWindow::~EmbeddedWindow() { stopFeed(); }

void EmbeddedWindow::showSeries(const std::string& name) {
    // The thread feeds the chart that is about to go.
    stopFeed();
    intraday.reset();  // its widget leaves the splitter
    intradayHistory = intradayPoints(prices, seriesNamed(prices, name), kIntradayDays);

    intraday = std::make_unique<Plotter>(chartArgs());
    LineSettings line;
    line.color = colorOf(name);
    line.width = 2.0;
    intraday->line(intradayHistory.values, intradayHistory.times, line);
    intraday->setTitle("Intraday " + name);
    charts->addWidget(intraday->widget());
    // The intraday chart leads at first: the daily chart shows the same days.
    intraday->linkX(*price, 0, 0, 0, 0);
    // stopFeed leaves the interval as it was, so a running feed carries over to the new series.
    if (feedInterval.count() > 0) {
        startFeed(feedInterval);
    }
}

void EmbeddedWindow::startFeed(std::chrono::milliseconds interval) {
    stopFeed();
    // Written after the old thread has been joined, as that thread reads it. It is stored even
    // without history, so the feed begins with the next series that has some.
    feedInterval = interval;
    if (intradayHistory.values.empty()) {
        return;  // a file without dated rows: nothing to go on from
    }
    // The thread gets its own copies of the last value and time and does not read intradayHistory.
    feeder = std::jthread([this, value = intradayHistory.values.back(), time = intradayHistory.times.back()](
                              std::stop_token stop) { feed(stop, value, time); });
}

// Returns once the thread has ended, whether by this request or earlier after an error. Without a
// thread it does nothing.
void EmbeddedWindow::stopFeed() {
    if (feeder.joinable()) {
        feeder.request_stop();
        feedWake.notify_all();
        feeder.join();
    }
}

void EmbeddedWindow::feed(std::stop_token stop, float value, TimePoint time) {
    int step = 0;
    std::unique_lock lock(feedMutex);
    while (true) {
        // The predicate is constantly false, so a spurious wake-up goes back to waiting; the wait
        // ends with the interval or a stop request, which the next test tells apart.
        feedWake.wait_for(lock, stop, feedInterval, [] { return false; });
        if (stop.stop_requested()) {
            return;
        }
        ++step;
        // Each step changes the value by at most 0.4 percent: at step 1 the sine of 1.7 is about
        // 0.992, so 100 becomes about 100.40.
        value *= 1.0f + 0.004f * std::sin(static_cast<float>(step) * 1.7f);
        time = nextTradingHour(time);
        // An exception leaving a thread's function would end the process, so it ends just the feed
        // instead.
        try {
            intraday->appendPoints({{LivePlotValues{{}, {}, {}, {}, {value}}}, std::vector<TimePoint>{time}, {}});
        } catch (const std::exception& e) {
            std::cerr << "The live feed stops: " << e.what() << std::endl;
            return;
        }
    }
}
