#pragma once

// Where a widget y coordinate falls among the bands of a canvas.
struct YMousePositionInfo {
    // 0 at the band's bottom edge, 1 at its top edge; 0 when over no band.
    double proportion = 0.0;
    // Index into the render manager's bands; -1 over the x-axis strip, on a
    // boundary between two bands, or outside the canvas.
    int subplotIdx = -1;
};
