/*
 * Draws the labels of price lines and the notes of a drawing set through one QPainter per call.
 * The paint method walks the entries in order, so a later drawing covers an earlier one, finds
 * each one's band screen by index and passes both to a helper that turns price and index into
 * pixels. The helpers share the painter and its label font, so whatever one changes and does not
 * restore reaches the next drawing.
 */
#include "widgets/DrawingTextPainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "overlays/LastValueTagLayout.h"
#include "widgets/PainterUtils.h"

namespace {

constexpr int kLabelFontPoints = 9;
constexpr double kLabelPadding = 2.0;
// Half the width of a note's diamond marker, in pixels.
constexpr double kNoteMarkerRadius = 5.0;

QRectF bandRect(const BandScreen& screen) { return {screen.left, screen.top, screen.width, screen.height}; }

void paintPriceLabel(QPainter& painter, const BandScreen& screen, const Drawing& line, bool yAxisOnRight,
                     int deviceWidth) {
    const double y = screen.yOfPrice(line.from.price);
    // Negated so that a NaN y, for which both comparisons are false, returns here too.
    if (!(y >= screen.top && y <= screen.top + screen.height)) {
        return;
    }
    const QString text = QString::fromStdString(line.text);
    const QFontMetricsF metrics(painter.font());
    const double height = metrics.height() + 2.0 * kLabelPadding;
    // The box spans the axis strip beside the band: with the axis on the right, a band from 0 to
    // 700 on a device 760 wide gives a box from 700 to 760.
    const double left = yAxisOnRight ? screen.left + screen.width : 0.0;
    const double right = yAxisOnRight ? deviceWidth : screen.left;
    const QRectF box(left, y - height / 2.0, right - left, height);
    painter.fillRect(box, utils_glmToQColor(line.color));
    painter.setPen(utils_glmToQColor(utils_tagTextColor(line.color)));
    painter.drawText(box.adjusted(kLabelPadding, 0.0, -kLabelPadding, 0.0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void paintNote(QPainter& painter, const BandScreen& screen, const Drawing& note, bool selected) {
    const double x = screen.xOfIndex(note.from.index);
    const double y = screen.yOfPrice(note.from.price);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    // Without the save and restore the band's clip would cut off later price labels, which lie
    // beside the band, and the note's font size would change their height.
    painter.save();
    painter.setClipRect(bandRect(screen));
    const QColor color = utils_glmToQColor(note.color);
    QPainterPath diamond;
    diamond.moveTo(x, y - kNoteMarkerRadius);
    diamond.lineTo(x + kNoteMarkerRadius, y);
    diamond.lineTo(x, y + kNoteMarkerRadius);
    diamond.lineTo(x - kNoteMarkerRadius, y);
    diamond.closeSubpath();
    painter.fillPath(diamond, color);
    if (selected) {
        painter.setPen(QPen(color, 1.0));
        // Radius 10 against the diamond's 5 leaves a gap between marker and ring.
        painter.drawEllipse(QPointF(x, y), 2.0 * kNoteMarkerRadius, 2.0 * kNoteMarkerRadius);
    }
    QFont font = painter.font();
    font.setPointSize(note.fontSize);
    painter.setFont(font);
    painter.setPen(color);
    // Above and right of the marker, clear of it.
    painter.drawText(QPointF(x + kNoteMarkerRadius + 2.0, y - kNoteMarkerRadius - 2.0), QString::fromStdString(note.text));
    painter.restore();
}

}  // namespace

// Keeps a reference to the bands, not a copy: the vector must outlive this object.
DrawingTextPainter::DrawingTextPainter(const std::vector<BandScreen>& bands, bool yAxisOnRight)
    : bands(bands), yAxisOnRight(yAxisOnRight) {}

QRegion DrawingTextPainter::paint(QPaintDevice& device, const DrawingSet& drawings) const {
    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(utils_overlayFont(Font::Arial, kLabelFontPoints));
    bool painted = false;
    for (const DrawingSet::Entry& entry : drawings.entries()) {
        const Drawing& drawing = entry.drawing;
        // Checked while still signed: a negative band cast to size_t would become a huge index.
        if (drawing.band < 0 || drawing.band >= static_cast<int>(bands.size())) {
            continue;
        }
        const BandScreen& screen = bands[static_cast<std::size_t>(drawing.band)];
        if (!screen.valid()) {
            continue;
        }
        // A price line without text paints nothing here, while a note without text still gets its
        // marker.
        if (drawing.kind == DrawingKind::PriceLine && !drawing.text.empty()) {
            paintPriceLabel(painter, screen, drawing, yAxisOnRight, device.width());
            painted = true;
        } else if (drawing.kind == DrawingKind::Note) {
            paintNote(painter, screen, drawing, drawings.selected() == entry.id);
            painted = true;
        }
    }
    return painted ? QRegion(0, 0, device.width(), device.height()) : QRegion();
}
