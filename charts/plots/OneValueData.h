#pragma once

#include "plots/BasePlotData.h"
#include "core/StdPtrVector.h"

// Data of a plot with one value per x position (line, bar, scatter).
class OneValueData : public BasePlotData {
public:
    virtual const StdPtrVector<float>& getYData() const = 0;
    // Per-index lower and upper bounds of what the plot draws.
    virtual const StdPtrVector<float>& getMinVector() const = 0;
    virtual const StdPtrVector<float>& getMaxVector() const = 0;

protected:
    ~OneValueData() = default;
};
