#pragma once

#include <optional>
#include <vector>

#include "overlays/BandScreen.h"
#include "overlays/DrawingSet.h"

// What the mouse and keys do to a canvas's drawings, apart from the M line:
// a click with H held adds a price line; a press on a drawing selects it and
// a drag moves it, or the end of a trend line held; a press elsewhere clears
// the selection; Delete removes the selected drawing; Ctrl+Z and Ctrl+Shift+Z
// undo and redo. A drag is one step of the history, however many moves.
class DrawingEditor {
public:
    // The price line a click with H adds: its look.
    struct PriceLineLook {
        glm::vec4 color;
        double width;
    };

    // A left press at (x, y) widget pixels over band `band`. True when the
    // press went to the drawings (a price line added or a drawing taken), so
    // the view must not pan.
    bool press(DrawingSet& drawings, int band, const BandScreen& screen, double x, double y, bool priceLineKeyHeld,
               PriceLineLook look);
    // The mouse at (x, y) while the button is held; bands top first.
    void move(DrawingSet& drawings, const std::vector<BandScreen>& bands, double x, double y);
    void release(DrawingSet& drawings);
    // True when the key changed the drawings and is used up.
    bool key(DrawingSet& drawings, int key, bool control, bool shift);

    bool dragging() const { return drag.has_value(); }

    // Pixels from a drawing within which a press takes it.
    static constexpr double kHitTolerance = 5.0;

private:
    struct Drag {
        DrawingHit hit;
        Drawing pressed;
        double pressIndex;
        double pressPrice;
        bool moved = false;
    };
    std::optional<Drag> drag;
};
