/*
 * Paints the read-outs over a finished frame and adds up the region they cover. The drawings'
 * texts come first; then, with the mouse elsewhere, the crosshair followed from a linked canvas,
 * or, with the mouse here, the value popup and this canvas's own crosshair. Each part runs behind
 * its own guard and answers its region, and the canvas uses the sum to restore the scene beneath
 * before the next overlay-only frame.
 */
#include "widgets/CanvasOverlay.h"

#include <QPaintDevice>
#include <QString>

#include "axes/YTickLabelText.h"
#include "scene/LinkedSubplot.h"
#include "settings/Configs.h"
#include "widgets/CrosshairPainter.h"
#include "widgets/DrawingTextPainter.h"
#include "widgets/Guarded.h"
#include "widgets/HoverValueFinder.h"
#include "widgets/ValuePopupPainter.h"

namespace {

constexpr int kPopupOffMode = 2;

// Runs one part of the overlay, adding where it painted to painted.
template <typename Part>
void paintGuarded(const char* what, QPaintDevice& device, QRegion& painted, Part&& part) {
    // Becomes true only after the part has returned. A part that throws may have painted already
    // without telling where, so the whole device is counted as painted.
    bool done = false;
    utils_runGuarded(what, [&] {
        painted += part();
        done = true;
    });
    if (!done) {
        painted += QRect(0, 0, device.width(), device.height());
    }
}

}  // namespace

// The two read-outs' settings can be replaced later; the strip's pixels and the axis's side are
// taken once, here.
CanvasOverlay::CanvasOverlay(const Configs& configs)
    : crosshair(configs.crosshairSettings),
      hoverValue(configs.hoverValueSettings),
      xStripPx(configs.plotOptions.xAxisMarginPx),
      yAxisOnRight(configs.plotOptions.yAxisOnRight) {}

QRegion CanvasOverlay::paint(QPaintDevice& device, CanvasReadOut& readOut, const OverlayScene& scene) const {
    QRegion painted;
    paintGuarded("Drawing texts", device, painted,
                 [&] { return DrawingTextPainter(scene.screens, yAxisOnRight).paint(device, scene.drawings); });
    if (!readOut.mouseInCanvas) {
        if (readOut.followedIndex && scene.followedLine && crosshair.on) {
            paintGuarded("Linked crosshair", device, painted, [&] {
                return CrosshairPainter(crosshair, xStripPx, scene.yStripPx)
                    .paintFollowed(device, scene.followedLine->first, scene.followedLine->second);
            });
        }
        return painted;  // before the mouse has entered there is no position to read out
    }
    if (readOut.popupVisible && hoverValue.mode != kPopupOffMode && scene.hoveredBand != nullptr &&
        readOut.overPlotColumns()) {
        paintGuarded("Value popup", device, painted,
                     [&] { return paintValuePopup(device, readOut, *scene.hoveredBand); });
    }
    // Last, over the popup.
    if (readOut.crosshairVisible && crosshair.on) {
        paintGuarded("Crosshair", device, painted, [&] {
            return CrosshairPainter(crosshair, xStripPx, scene.yStripPx)
                .paint(device, readOut.mouse, readOut.xLabel, yReadOut(readOut, scene.hoveredBand));
        });
    }
    return painted;
}

QRegion CanvasOverlay::paintValuePopup(QPaintDevice& device, CanvasReadOut& readOut,
                                       const LinkedSubplot& band) const {
    std::string name;
    const HoverValue value = HoverValueFinder(band, hoverValue.mode)
                                 .find(readOut.dataIndex, readOut.xValue, readOut.yValue, readOut.popupPlotCycle,
                                       &name);
    // Nothing to show under the mouse paints nothing, and the empty region adds nothing to the
    // total.
    if (!value) {
        return {};
    }
    return ValuePopupPainter(hoverValue).paint(device, readOut.mouse,
                                               ValuePopupPainter::text(*value, QString::fromStdString(name)));
}

QString CanvasOverlay::yReadOut(const CanvasReadOut& readOut, const LinkedSubplot* band) {
    // Without a band there is no scale to convert with, and the value last read stays on show as
    // it is.
    if (band == nullptr) {
        return CrosshairPainter::yValueText(readOut.yValue);
    }
    const YAxisScale scale = band->yScale();
    if (scale.rule().labelForm() == YLabelForm::percent) {
        return QString::fromStdString(percentYValueLabel(readOut.yValue, 2));
    }
    // The view's y is in the scale's own terms, so it is turned back into a value before it is
    // written out; the percent form above labels it directly.
    return CrosshairPainter::yValueText(scale.valueOf(readOut.yValue));
}
