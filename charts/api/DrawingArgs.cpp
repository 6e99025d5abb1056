/*
 * Checks what a caller passes to a drawing call and converts it to band indices and anchors,
 * throwing std::invalid_argument on the first problem found.
 */
#include "api/DrawingArgs.h"

#include <cmath>
#include <stdexcept>

#include "api/XLimitPosition.h"
#include "overlays/DrawingsJson.h"

int utils_drawingBandIndex(int linkedSubplotIdx, int bandCount) {
    // With three bands, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and is refused. With no
    // bands every index is refused.
    const int index = linkedSubplotIdx < 0 ? bandCount + linkedSubplotIdx : linkedSubplotIdx;
    if (index < 0 || index >= bandCount) {
        throw std::invalid_argument("linkedSubplotIdx " + std::to_string(linkedSubplotIdx) +
                                    " names no band of the active subplot, which has " + std::to_string(bandCount) +
                                    ".");
    }
    return index;
}

DrawingAnchor utils_drawingAnchor(const DrawingPoint& point, const SharedXData& xData, const std::string& what) {
    // The price is checked before x is looked up, so if both are bad the error names the price.
    if (!std::isfinite(point.price)) {
        throw std::invalid_argument("The price of the " + what + " must be a finite number.");
    }
    return {static_cast<double>(utils_xIndexOf(point.x, XLimitEdge::lower, xData, what)), point.price};
}

void checkNoteText(const std::string& text) {
    if (text.empty()) {
        throw std::invalid_argument("A note needs a text.");
    }
    // The limit counts bytes, not characters: in UTF-8 one character can take up to four. A text
    // of exactly the limit passes.
    if (text.size() > kMaxDrawingTextBytes) {
        throw std::invalid_argument("A note's text must be at most " + std::to_string(kMaxDrawingTextBytes) +
                                    " bytes long.");
    }
}
