#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/StdPtrVector.h"

// The values of one series: a view of the caller's array until the series
// first grows or changes, then a copy the library owns, which grows by
// doubling so an append costs O(1) amortised. The view returned by values()
// moves when the copy grows: take it again after every change.
class SeriesStorage {
public:
    SeriesStorage(const float* data, std::size_t size) : view{data, size} {}

    const StdPtrVector<float>& values() const { return view; }
    void append(std::span<const float> more);
    // The series must not be empty.
    void setNewest(float value);

private:
    void takeOwnership();

    StdPtrVector<float> view;
    std::vector<float> owned;
    bool isOwned = false;
};
