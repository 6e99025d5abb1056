#pragma once

#include "plots/BasePlotData.h"
#include "core/StdPtrVector.h"

// Data of a plot with open, high, low and close per x position.
class FourValueData : public BasePlotData {
public:
    // Per-index lower and upper bounds of what the plot draws.
    virtual const StdPtrVector<float>& getMinVector() const = 0;
    virtual const StdPtrVector<float>& getMaxVector() const = 0;

protected:
    ~FourValueData() = default;
};
