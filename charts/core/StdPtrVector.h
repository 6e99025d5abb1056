#pragma once

#include <cstddef>
#include <cstdlib>
#include <iostream>

// Non-owning view of a caller's array. The caller keeps the array alive and
// unchanged for as long as the view is used.
template <typename T>
struct StdPtrVector {
    const T* data = nullptr;
    size_t size = 0;

    // A bad index here means the data classes lost track of their own lengths,
    // which the public calls make impossible; reading on would return garbage.
    const T& operator[](int index) const {
        // Compared as size_t, not int: a view longer than INT_MAX must still
        // accept every int index inside it.
        if (index < 0 || static_cast<size_t>(index) >= size) {
            exitOnBadIndex(size);
        }
        return data[index];
    }

private:
    [[noreturn]] static void exitOnBadIndex(size_t size) {
        std::cerr << "CRITICAL ERROR: StdPtrVector called with bad index. "
                  << "Index must be positive and less than " << size << std::endl;
        std::exit(1);
    }
};
