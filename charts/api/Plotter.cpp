#include "api/Plotter.h"

#include "api/PlotterImpl.h"

Plotter::Plotter(std::optional<PlotterArgs> args) : impl(std::make_unique<Impl>(args.value_or(PlotterArgs{}))) {}

Plotter::~Plotter() = default;

void Plotter::addSubplot(int row, int col, int rowSpan, int colSpan) { impl->addSubplot(row, col, rowSpan, colSpan); }

void Plotter::setActiveSubplot(int row, int col) { impl->setActiveSubplot(row, col); }

void Plotter::addLinkedSubplot(double heightProportion) { impl->addLinkedSubplot(heightProportion); }

void Plotter::resizeLinkedSubplots(std::vector<double> heights) { impl->resizeLinkedSubplots(heights); }

void Plotter::start() { impl->start(); }

FrameBufferData Plotter::_grabFrameBuffer(int row, int col) { return impl->_grabFrameBuffer(row, col); }

CandleDataCSV Plotter::_readDataFromCSV(const std::string& path) const { return impl->_readDataFromCSV(path); }
