#pragma once

#include <QRegion>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "overlays/BandScreen.h"
#include "settings/BackendSettings.h"
#include "widgets/CanvasReadOut.h"

class Configs;
class DrawingSet;
class LinkedSubplot;
class QPaintDevice;
class QString;

// What the overlay reads of the scene for one frame.
struct OverlayScene {
    // Where each band lies in logical pixels and what it shows, top first.
    const std::vector<BandScreen>& screens;
    const DrawingSet& drawings;
    // The band with plots under the mouse, or null.
    const LinkedSubplot* hoveredBand = nullptr;
    // The followed crosshair's logical x and label; none off this view.
    std::optional<std::pair<int, std::string>> followedLine;
    // Logical pixels across the y-axis strip, as wide as the scene has grown it.
    int yStripPx = 0;
};

// Paints over a finished frame with a QPainter: the drawings' texts, the
// value popup, the crosshair through the mouse and the crosshair another
// linked canvas's mouse shows here. It keeps the two read-outs' settings.
class CanvasOverlay {
public:
    explicit CanvasOverlay(const Configs& configs);

    const BackendCrosshairSettings& crosshairSettings() const { return crosshair; }
    const BackendHoverValueSettings& hoverValueSettings() const { return hoverValue; }
    // In backend form, as checked and converted by the caller.
    void setCrosshairSettings(const BackendCrosshairSettings& settings) { crosshair = settings; }
    void setHoverValueSettings(const BackendHoverValueSettings& settings) { hoverValue = settings; }

    // Each part on its own: one that fails still leaves the others. The
    // popup may move the read-out's plot cycle round its band's plots.
    // Answers where it painted, in logical pixels: the whole device where a
    // part failed half-way, so that nothing it left is kept.
    QRegion paint(QPaintDevice& device, CanvasReadOut& readOut, const OverlayScene& scene) const;

private:
    QRegion paintValuePopup(QPaintDevice& device, CanvasReadOut& readOut, const LinkedSubplot& band) const;
    // The crosshair's y read-out in the hovered band's scale: its value, or
    // its percent on a percent axis.
    static QString yReadOut(const CanvasReadOut& readOut, const LinkedSubplot* band);

    BackendCrosshairSettings crosshair;
    BackendHoverValueSettings hoverValue;
    int xStripPx;
    bool yAxisOnRight;
};
