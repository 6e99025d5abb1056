/*
 * Stands in for a real one-value plot: draw only counts its calls, and the data object hands out
 * the caller's floats through a view of pointer and size. The vector passed in therefore has to
 * outlive the plot and must not reallocate meanwhile.
 */
#pragma once

#include <vector>

#include "plots/OneValuePlot.h"

// A one-value plot without GL: lets tests give a band data of any shape.
class FakeSeriesData : public OneValueData {
public:
    explicit FakeSeriesData(const std::vector<float>& values) : view{values.data(), values.size()} {
        numDatapoints = static_cast<int>(values.size());
        // The series spans one unit of x whatever its length: four values lie 0.25 apart.
        xDelta = 1.0 / numDatapoints;
    }

    HoverValue getDataUnderMouse(int xIndex, double, double, bool, std::optional<double>) const override {
        return static_cast<double>(view[xIndex]);
    }
    // One view serves as values, minima and maxima, so each point's range has no height.
    const StdPtrVector<float>& getYData() const override { return view; }
    const StdPtrVector<float>& getMinVector() const override { return view; }
    const StdPtrVector<float>& getMaxVector() const override { return view; }

private:
    StdPtrVector<float> view;
};

class FakeSeriesPlot : public OneValuePlot {
public:
    explicit FakeSeriesPlot(const std::vector<float>& values) : data(values) {}

    void draw(const glm::mat4&, const BandView&) override { ++draws; }
    const PlotKind& kind() const override { return kKind; }
    const OneValueData* getPlotData() const override { return &data; }
    glm::vec4 getPlotColor() const override { return {0, 0, 0, 1}; }

    int draws = 0;

private:
    static constexpr PlotKind kKind{"fake series", LiveInput::values};
    FakeSeriesData data;
};
