#include "api/PlotterImpl.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <algorithm>
#include <iostream>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "api/CandleCsvReader.h"
#include "api/ColorUtils.h"
#include "api/LegendArgsValidation.h"
#include "api/PlotterArgsValidation.h"
#include "api/ScatterArgsValidation.h"
#include "api/SharedApplication.h"
#include "scene/RenderManager.h"
#include "scene/SharedXData.h"
#include "widgets/CentralOpenGlWidget.h"
#include "widgets/PlotWrapperWidget.h"
#include "widgets/SurfaceFormat.h"

namespace {

PlotOptions plotOptionsFrom(const PlotterArgs& args) {
    return {args.colorMode,     args.font,          args.fontSize, args.yAxisOnRight,
            args.yAxisMarginPx, args.xAxisMarginPx, args.width,    args.height};
}

// Everything that can refuse a plotter runs before any member is built.
QApplication& applicationFor(const PlotterArgs& args) {
    checkPlotterArgs(args);
    QApplication& application = utils_sharedApplication();
    utils_checkOpenGlSupport(utils_defaultSurfaceFormat(args.msaaSamples));
    return application;
}

}  // namespace

Plotter::Impl::Impl(const PlotterArgs& args)
    : args(args), application(applicationFor(args)), configs(plotOptionsFrom(args)) {
    setupMainWidget();
}

Plotter::Impl::~Impl() {
    delete mainWidget.data();
    QCoreApplication::quit();
}

void Plotter::Impl::setupMainWidget() {
    QSurfaceFormat::setDefaultFormat(utils_defaultSurfaceFormat(args.msaaSamples));

    mainWidget = new QWidget();
    mainWidget->setWindowTitle("My Plotter");
    mainWidget->resize(args.width, args.height);
    layout = new QGridLayout(mainWidget);

    auto* first = new PlotWrapperWidget(mainWidget, configs);
    subplots[{0, 0}] = first;
    layout->addWidget(first);

    // Realised but invisible: canvases get their GL contexts, so plots can be
    // added and frames grabbed before start().
    mainWidget->setAttribute(Qt::WA_DontShowOnScreen, true);
    mainWidget->show();
    mainWidget->setStyleSheet(utils_glmBackgroundColorToQtStylesheet(configs.backgroundColor));
}

void Plotter::Impl::checkActiveSubplotExists(int row, int col) const {
    if (!subplots.contains({row, col})) {
        throw std::runtime_error("Cannot activate subplot at row: " + std::to_string(row) +
                                 ", col: " + std::to_string(col) + ", it does not exist.");
    }
}

PlotWrapperWidget* Plotter::Impl::activeSubplot() {
    PlotWrapperWidget* window = subplots.at(activeSubplotKey);
    window->canvas->makeCurrent();
    return window;
}

RenderManager& Plotter::Impl::activeRenderManager() {
    RenderManager* renderManager = activeSubplot()->canvas->renderManager.get();
    if (renderManager == nullptr) {
        throw std::runtime_error("The active subplot has no OpenGL canvas to draw into.");
    }
    return *renderManager;
}

void Plotter::Impl::addSubplot(int row, int col, int rowSpan, int colSpan) {
    if (row < 0 || col < 0) {
        throw std::invalid_argument("Subplot row and col must not be negative.");
    }
    if (rowSpan < 1 || colSpan < 1) {
        throw std::invalid_argument("Subplot rowSpan and colSpan must be at least 1.");
    }
    const SubKey key{row, col};
    if (auto existing = subplots.find(key); existing != subplots.end()) {
        layout->removeWidget(existing->second);
        layout->addWidget(existing->second, row, col, rowSpan, colSpan);
    } else {
        auto* window = new PlotWrapperWidget(mainWidget, configs);
        subplots[key] = window;
        layout->addWidget(window, row, col, rowSpan, colSpan);
    }
    activeSubplotKey = key;
}

void Plotter::Impl::setActiveSubplot(int row, int col) {
    checkActiveSubplotExists(row, col);
    activeSubplotKey = {row, col};
}

void Plotter::Impl::throwExpectionForFailedPlotChecks(size_t dataSize, std::optional<XDates> dates,
                                                      int linkedSubplotIdx) {
    // Nothing to plot, and no x spacing to derive from nothing.
    if (dataSize == 0) {
        throw std::invalid_argument("Plot data must not be empty.");
    }
    RenderManager& renderManager = activeRenderManager();
    const auto bandCount = static_cast<long long>(renderManager.linkedSubplots.size());
    if (linkedSubplotIdx >= bandCount) {
        throw std::invalid_argument("linkedSubplotIdx: " + std::to_string(linkedSubplotIdx) +
                                    "is larger than the number of plots: " + std::to_string(bandCount));
    }
    if (dates) {
        const size_t dateCount = std::visit([](const auto& vector) { return vector.get().size(); }, *dates);
        if (dateCount != dataSize) {
            throw std::invalid_argument("Size of dates: " + std::to_string(dateCount) +
                                        " is different from the data size: " + std::to_string(dataSize));
        }
    }
    activeSubplot()->linkedSubplot(linkedSubplotIdx);  // a negative index too far down ends the process here
    // All bands share the x axis, so every band's data must have the same length.
    for (const auto& band : renderManager.linkedSubplots) {
        const int existing = band->plotData.getNumDatapoints();
        if (band->plotData.hasPlots() && static_cast<size_t>(existing) != dataSize) {
            throw std::invalid_argument("ySize: " + std::to_string(dataSize) +
                                        " does not match the number of datapoints on the plot " +
                                        std::to_string(existing) + ". All plots must have the same number of data points.");
        }
    }
    if (dates) {
        const bool newStrings = dates->index() == 0;
        switch (renderManager.sharedXData.getDateType()) {
            case SharedXData::kStringDates:
                if (!newStrings) {
                    throw std::invalid_argument(
                        "Dates are already set with string labels. Cannot now set a timepoint vector as dates.");
                }
                std::cerr << "Warning: string dates already exist on the plot. Dates will be updated." << std::endl;
                break;
            case SharedXData::kTimePointDates:
                if (newStrings) {
                    throw std::invalid_argument(
                        "Dates are already set with timepoint labels. Cannot now set a string vector as dates.");
                }
                std::cerr << "Warning: timepoint dates already exist on the plot. Dates will be updated." << std::endl;
                break;
            default:
                break;
        }
    }
}

void Plotter::Impl::line(const float* y, size_t n, std::optional<XDates> dates, std::optional<LineSettings> settings,
                         int linkedSubplotIdx) {
    throwExpectionForFailedPlotChecks(n, dates, linkedSubplotIdx);
    const LineSettings s = settings.value_or(LineSettings{});
    const BackendLineSettings backend{utils_colorToGlmVec(s.color), s.width, s.miterLimit, s.simpleLine};
    activeSubplot()->linkedSubplot(linkedSubplotIdx)->line(y, n, dates, backend);
}

void Plotter::Impl::bar(const float* y, size_t n, std::optional<XDates> dates, std::optional<BarSettings> settings,
                        int linkedSubplotIdx) {
    throwExpectionForFailedPlotChecks(n, dates, linkedSubplotIdx);
    if (settings) {
        throwExpectionOnInvalidColor(settings->color);
    }
    const BarSettings s = settings.value_or(BarSettings{});
    const BackendBarSettings backend{utils_colorToGlmVec(s.color), s.widthRatio, s.minValue};
    activeSubplot()->linkedSubplot(linkedSubplotIdx)->bar(y, n, dates, backend);
}

void Plotter::Impl::candlestick(const float* open, size_t nOpen, const float* high, size_t nHigh, const float* low,
                                size_t nLow, const float* close, size_t nClose, std::optional<XDates> dates,
                                std::optional<CandlestickSettings> settings, int linkedSubplotIdx) {
    if (nOpen != nHigh || nOpen != nLow || nOpen != nClose) {
        throw std::invalid_argument("Candlestick open, high, low, close vectors are not all the same size.");
    }
    throwExpectionForFailedPlotChecks(nOpen, dates, linkedSubplotIdx);
    if (settings) {
        throwExpectionOnInvalidColor(settings->upColor);
        throwExpectionOnInvalidColor(settings->downColor);
    }
    const CandlestickSettings s = settings.value_or(CandlestickSettings{});
    const BackendCandlestickSettings backend{s.candleWidthRatio, s.capWidthRatio,       utils_colorToGlmVec(s.upColor),
                                             utils_colorToGlmVec(s.downColor), s.mode, s.lineWidth,
                                             s.miterLimit,      s.simpleLine};
    activeSubplot()->linkedSubplot(linkedSubplotIdx)->candlestick(open, nOpen, high, nHigh, low, nLow, close, nClose,
                                                                  dates, backend);
}

void Plotter::Impl::scatter(ScatterX x, const float* y, size_t n, std::optional<ScatterSettings> settings,
                            int linkedSubplotIdx) {
    const ScatterSettings s = settings.value_or(ScatterSettings{});
    checkScatterArgs(x, n, s);
    const SharedXData& xData = activeRenderManager().sharedXData;
    LinkedSubplot& band = *activeSubplot()->linkedSubplot(linkedSubplotIdx);
    checkScatterTarget(x, band, xData);
    // Last: an invalid colour ends the process, so every check that can throw comes first.
    const BackendScatterSettings backend{s.shape, utils_colorToGlmVec(s.color), s.fixedSize, s.markerSizeFixed,
                                         s.markerSizeFree};
    band.scatter(x, y, n, backend);
}

void Plotter::Impl::setLegend(LegendEntries entries, int linkedSubplotIdx, LegendSettings settings) {
    const size_t count = std::visit([](const auto& list) { return list.size(); }, entries);
    PlotWrapperWidget* window = activeSubplot();
    const size_t plotCount = window->linkedSubplot(linkedSubplotIdx)->plotData.plots.size();
    if (count != plotCount) {
        throw std::invalid_argument(
            "The number of labels in the legend being set must equal the number of plots. \nThere are " +
            std::to_string(count) + " labels, but " + std::to_string(plotCount) + " plots.");
    }
    if (const auto* items = std::get_if<std::vector<LegendItem>>(&entries)) {
        checkLegendItemColors(*items);
    }
    checkLegendSettings(settings);
    const int bandIndex = window->accountForNegativeIdx(linkedSubplotIdx);
    activeSubplot()->canvas->setLegend(std::move(entries), bandIndex, std::move(settings));
}

void Plotter::Impl::addLinkedSubplot(double heightProportion) {
    RenderManager& renderManager = activeRenderManager();
    // The top band pays for the new one and must keep a positive height.
    const double topHeight = renderManager.linkedSubplots.front()->yHeightProportion;
    if (!std::isfinite(heightProportion) || heightProportion <= 0.0 || heightProportion >= topHeight) {
        throw std::invalid_argument(fmt::format(
            "Linked subplot height must be greater than 0 and below the top linked subplot's height {}, got {}.",
            topHeight, heightProportion));
    }
    renderManager.addLinkedSubplot(heightProportion);
}

void Plotter::Impl::resizeLinkedSubplots(const std::vector<double>& heights) {
    RenderManager& renderManager = activeRenderManager();
    if (heights.size() != renderManager.linkedSubplots.size()) {
        throw std::runtime_error("Number of subplot heights must match the number of subplots");
    }
    for (double height : heights) {
        if (!std::isfinite(height) || height <= 0.0) {
            throw std::invalid_argument(
                fmt::format("Linked subplot heights must be finite and greater than 0, got {}.", height));
        }
    }
    renderManager.resizeLinkedSubplots(heights);
}

void Plotter::Impl::start() {
    if (mainWidget) {
        mainWidget->hide();
        mainWidget->setAttribute(Qt::WA_DontShowOnScreen, false);
        mainWidget->show();
    }
    QApplication::exec();

    subplots.clear();
    delete mainWidget.data();
    activeSubplotKey = {0, 0};
    setupMainWidget();
}

FrameBufferData Plotter::Impl::_grabFrameBuffer(int row, int col) {
    checkActiveSubplotExists(row, col);
    const QImage image =
        subplots.at({row, col})->canvas->grabFramebuffer().convertToFormat(QImage::Format_RGBA8888);

    FrameBufferData data{image.height(), image.width(), {}};
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    data.bytes.resize(rowBytes * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        std::copy_n(image.constScanLine(y), rowBytes, data.bytes.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    return data;
}

CandleDataCSV Plotter::Impl::_readDataFromCSV(const std::string& path) const {
    return utils_readCandleDataCSV(path);
}
