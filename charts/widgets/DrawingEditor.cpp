/*
 * Turns presses, mouse moves and keys into changes of a DrawingSet. A press that takes a drawing
 * keeps a copy of it with the index and price under the mouse; later moves are worked out from
 * that copy, and release turns the whole drag into one replacement. The drag state lives here
 * between calls, while the drawings and band screens come from the caller each time.
 */
#include "widgets/DrawingEditor.h"

#include <qnamespace.h>

bool DrawingEditor::press(DrawingSet& drawings, int band, const BandScreen& screen, double x, double y,
                          bool priceLineKeyHeld, PriceLineLook look) {
    drag.reset();
    if (!screen.valid()) {
        return false;
    }
    if (priceLineKeyHeld) {
        Drawing line;
        line.kind = DrawingKind::PriceLine;
        line.band = band;
        line.from = {0.0, screen.priceAtY(y)};
        line.to = line.from;
        line.color = look.color;
        line.width = look.width;
        drawings.select(drawings.add(std::move(line)));
        return true;
    }
    const std::optional<DrawingHit> hit = utils_hitDrawing(drawings.entries(), band, screen, x, y, kHitTolerance);
    if (!hit) {
        drawings.select(std::nullopt);
        return false;
    }
    drawings.select(hit->id);
    drag = Drag{*hit, *drawings.find(hit->id), screen.indexAtX(x), screen.priceAtY(y)};
    return true;
}

void DrawingEditor::move(DrawingSet& drawings, const std::vector<BandScreen>& bands, double x, double y) {
    if (!drag || drag->pressed.band < 0 || drag->pressed.band >= static_cast<int>(bands.size())) {
        return;
    }
    // Measured in the band the drawing lies in, wherever the mouse is.
    const BandScreen& screen = bands[static_cast<std::size_t>(drag->pressed.band)];
    if (!screen.valid()) {
        return;
    }
    // Gone by an undo during the drag: nothing left to move.
    if (!drawings.contains(drag->hit.id)) {
        drag.reset();
        return;
    }
    // The shift is the total since the press, applied to the pressed copy and not to the last
    // result, so moves do not add up: pressed at price 100, a mouse at 102 and then 105 gives
    // shifts of 2 and 5.
    const Drawing moved = utils_draggedDrawing(drag->pressed, drag->hit.part, screen.indexAtX(x) - drag->pressIndex,
                                               screen.priceAtY(y) - drag->pressPrice);
    drawings.adjust(drag->hit.id, moved);
    drag->moved = true;
}

void DrawingEditor::release(DrawingSet& drawings) {
    if (drag && drag->moved && drawings.contains(drag->hit.id)) {
        // One step from where the drawing was pressed to where it is now.
        const Drawing final = *drawings.find(drag->hit.id);
        // This puts the pressed state back over the current one, so the final state has to be
        // copied before it.
        drawings.adjust(drag->hit.id, drag->pressed);
        drawings.replace(drag->hit.id, final);
    }
    drag.reset();
}

bool DrawingEditor::key(DrawingSet& drawings, int key, bool control, bool shift) {
    if (key == Qt::Key_Delete && !control) {
        const std::optional<int> selected = drawings.selected();
        // With nothing selected the result is false and the key is not used up.
        return selected && drawings.remove(*selected);
    }
    if (key == Qt::Key_Z && control) {
        drag.reset();
        if (shift) {
            drawings.redo();
        } else {
            drawings.undo();
        }
        // Used up even with nothing to undo: Z alone zooms.
        return true;
    }
    return false;
}
