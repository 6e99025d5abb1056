#pragma once

#include <QMainWindow>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vexmira/Plotter.h>

#include "IntradaySeries.h"

class QListWidget;
class QSplitter;

// A trading application's window with two charts of vexmira inside: the
// daily candles of a file above and an intraday view of one of its series
// below, linked, so panning, zooming or hovering either moves the other by
// date. A dock lists the series; picking one rebuilds the intraday chart. A
// thread feeds the intraday chart a new hourly point at a steady pace.
class EmbeddedWindow : public QMainWindow {
public:
    explicit EmbeddedWindow(const std::string& csvPath);
    ~EmbeddedWindow() override;

    void startFeed(std::chrono::milliseconds interval);

    Plotter& priceChart() { return *price; }
    Plotter& intradayChart() { return *intraday; }
    QListWidget& seriesList() { return *series; }

private:
    void showSeries(const std::string& name);
    void stopFeed();
    void feed(std::stop_token stop, float value, TimePoint time);

    DailyPrices prices;
    // Viewed by the intraday chart until live points arrive.
    IntradayPoints intradayHistory;
    std::unique_ptr<Plotter> price;
    std::unique_ptr<Plotter> intraday;
    QSplitter* charts = nullptr;
    QListWidget* series = nullptr;

    std::chrono::milliseconds feedInterval{0};
    std::mutex feedMutex;
    std::condition_variable_any feedWake;
    std::jthread feeder;
};
