#pragma once

#include <cstddef>
#include <functional>

// Grid position of a subplot.
struct SubKey {
    int row = 0;
    int col = 0;

    bool operator==(const SubKey&) const = default;
};

template <>
struct std::hash<SubKey> {
    std::size_t operator()(const SubKey& key) const noexcept {
        // Sign-extend both, so negative positions hash like their two's complement.
        const auto row = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(key.row));
        const auto col = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(key.col));
        return row ^ (col << 1);
    }
};
