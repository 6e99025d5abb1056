#pragma once

#include <QRegion>
#include <vector>

#include "overlays/BandScreen.h"
#include "overlays/DrawingSet.h"

class QPaintDevice;

// Paints what the canvas's drawings show as text over its frame: each price
// line's label in a box of the line's colour on the y axis at its price, like
// the newest value's tag, and each note's marker and text, a selected note
// ringed. Nothing outside its band.
class DrawingTextPainter {
public:
    // One screen per band, top first; yAxisOnRight says where the labels go.
    DrawingTextPainter(const std::vector<BandScreen>& bands, bool yAxisOnRight);

    // Answers where it may have painted: the whole device once it painted
    // anything, as a note's text is not bounded by its marker.
    QRegion paint(QPaintDevice& device, const DrawingSet& drawings) const;

private:
    const std::vector<BandScreen>& bands;
    bool yAxisOnRight;
};
