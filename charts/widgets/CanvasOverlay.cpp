#include "widgets/CanvasOverlay.h"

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

}  // namespace

CanvasOverlay::CanvasOverlay(const Configs& configs)
    : crosshair(configs.crosshairSettings),
      hoverValue(configs.hoverValueSettings),
      xStripPx(configs.plotOptions.xAxisMarginPx),
      yAxisOnRight(configs.plotOptions.yAxisOnRight) {}

void CanvasOverlay::paint(QPaintDevice& device, CanvasReadOut& readOut, const OverlayScene& scene) const {
    utils_runGuarded("Drawing texts",
                     [&] { DrawingTextPainter(scene.screens, yAxisOnRight).paint(device, scene.drawings); });
    if (!readOut.mouseInCanvas) {
        if (readOut.followedIndex && scene.followedLine && crosshair.on) {
            utils_runGuarded("Linked crosshair", [&] {
                CrosshairPainter(crosshair, xStripPx, scene.yStripPx)
                    .paintFollowed(device, scene.followedLine->first, scene.followedLine->second);
            });
        }
        return;  // before the mouse has entered there is no position to read out
    }
    if (readOut.popupVisible && hoverValue.mode != kPopupOffMode && scene.hoveredBand != nullptr &&
        readOut.overPlotColumns()) {
        utils_runGuarded("Value popup", [&] { paintValuePopup(device, readOut, *scene.hoveredBand); });
    }
    // Last, over the popup.
    if (readOut.crosshairVisible && crosshair.on) {
        utils_runGuarded("Crosshair", [&] {
            CrosshairPainter(crosshair, xStripPx, scene.yStripPx)
                .paint(device, readOut.mouse, readOut.xLabel, yReadOut(readOut, scene.hoveredBand));
        });
    }
}

void CanvasOverlay::paintValuePopup(QPaintDevice& device, CanvasReadOut& readOut, const LinkedSubplot& band) const {
    std::string name;
    const HoverValue value = HoverValueFinder(band, hoverValue.mode)
                                 .find(readOut.dataIndex, readOut.xValue, readOut.yValue, readOut.popupPlotCycle,
                                       &name);
    if (value) {
        ValuePopupPainter(hoverValue).paint(device, readOut.mouse,
                                            ValuePopupPainter::text(*value, QString::fromStdString(name)));
    }
}

QString CanvasOverlay::yReadOut(const CanvasReadOut& readOut, const LinkedSubplot* band) {
    if (band == nullptr) {
        return CrosshairPainter::yValueText(readOut.yValue);
    }
    const YAxisScale scale = band->yScale();
    if (scale.rule().labelForm() == YLabelForm::percent) {
        return QString::fromStdString(percentYValueLabel(readOut.yValue, 2));
    }
    return CrosshairPainter::yValueText(scale.valueOf(readOut.yValue));
}
