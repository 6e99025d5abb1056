#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <vector>

// Where a band's last-value tag goes, in device-pixel rows counted from the
// band's bottom.
struct LastValueTagPlacement {
    int bottomRow;  // the tag box's lowest row
    int height;     // rows of the tag box
    // The row the value itself falls on, where the dotted line runs across
    // the band; absent when the value lies outside the view.
    std::optional<int> valueRow;

    bool operator==(const LastValueTagPlacement&) const = default;
};

// The tag of a value in a band showing viewBottom to viewTop over bandRows
// rows: a box tagHeight rows tall centred on the value's row. A value outside
// the view pins the box to the band's edge on its side, so the newest price
// stays readable while the trader looks at older prices, but draws no line.
// The box never leaves the band; nothing when the band is shorter than the
// tag, or the value or the view cannot be measured.
std::optional<LastValueTagPlacement> utils_lastValueTagPlacement(double value, double viewBottom, double viewTop,
                                                                int bandRows, int tagHeight);

// Black or white, whichever reads better on the fill colour; opaque.
glm::vec4 utils_tagTextColor(glm::vec4 fill);

// The dots of a line `columns` pixels long and one pixel tall as triangle
// pairs of (x, y) pixel corners from its start: `dot` pixels on, `gap` off,
// the last dot cut at the line's end.
std::vector<float> utils_dottedLineQuads(int columns, int dot, int gap);
