#pragma once

// A GL viewport rectangle in device pixels, rows counted from the bottom.
struct ViewportRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ViewportRect&) const = default;
};
