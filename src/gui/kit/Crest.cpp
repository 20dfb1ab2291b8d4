/*
 * Paints the logo panel: a grey rounded plate, a blue shield holding a white hull, mast, sail and
 * wave, and to its right the name in large bold type with a smaller line beneath it. The
 * constructor fixes the minimum height at 110. Every shape is placed as an offset from one centre
 * point, so the drawing keeps its size and shifts with the widget rather than scaling.
 */
#include "kit/Crest.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrels::gui {

Crest::Crest(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("panel_NORVE"));
    setMinimumHeight(110);
    setAccessibleName(QStringLiteral("NORVE"));
}

void Crest::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4 px inset on each side keeps the 1 px border and the rounded corners inside the widget.
    const QRectF plate = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(0xa9, 0xa9, 0xa9), 1));
    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    p.drawRoundedRect(plate, 6, 6);

    // A shield with a hull riding a wave, beside the name.
    const QPointF c(plate.left() + 48, plate.center().y());
    QPainterPath shield;
    shield.moveTo(c + QPointF(-30, -40));
    shield.lineTo(c + QPointF(30, -40));
    shield.lineTo(c + QPointF(30, 5));
    shield.quadTo(c + QPointF(30, 32), c + QPointF(0, 44));
    shield.quadTo(c + QPointF(-30, 32), c + QPointF(-30, 5));
    shield.closeSubpath();
    p.setPen(QPen(QColor(0x1f, 0x3a, 0x5f), 2.5));
    p.setBrush(QColor(0x46, 0x82, 0xb4));
    p.drawPath(shield);

    QPainterPath hull;
    hull.moveTo(c + QPointF(-22, -8));
    hull.lineTo(c + QPointF(22, -12));
    hull.quadTo(c + QPointF(18, 6), c + QPointF(10, 8));
    hull.lineTo(c + QPointF(-16, 8));
    hull.quadTo(c + QPointF(-22, 4), c + QPointF(-22, -8));
    // The hull, the mast line and the sail all share this white pen and light fill.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawPath(hull);
    p.drawLine(c + QPointF(-2, -10), c + QPointF(-2, -30));
    QPainterPath sail;
    sail.moveTo(c + QPointF(0, -30));
    sail.lineTo(c + QPointF(14, -13));
    sail.lineTo(c + QPointF(0, -12));
    sail.closeSubpath();
    p.drawPath(sail);

    QPainterPath wave;
    wave.moveTo(c + QPointF(-28, 16));
    // Four arcs, each 14 px wide, run from x -28 to +28. The arc for k=0 has its control point at
    // -21 and ends at -14. Crests rise to y 10 above a baseline at 16.
    for (int k = 0; k < 4; ++k)
        wave.quadTo(c + QPointF(-21 + 14 * k, 10), c + QPointF(-14 + 14 * k, 16));
    p.setPen(QPen(Qt::white, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);

    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2.0);
    p.setFont(f);
    p.setPen(QColor(0x1f, 0x3a, 0x5f));
    // The box starts 10 px past the shield's right edge (c+30) and ends 4 px inside the plate. The
    // name sits on the bottom of the plate's upper 62%.
    const QRectF text(c.x() + 40, plate.top(), plate.right() - c.x() - 44, plate.height() * 0.62);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("NORVE"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    p.setFont(small);
    p.setPen(QColor(0x33, 0x33, 0x33));
    // The second line fills the next 30% of the plate, starting exactly where the name's box ends.
    p.drawText(QRectF(text.left(), plate.top() + plate.height() * 0.62, text.width(), plate.height() * 0.3),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Tavrel\"s"));
}

}  // namespace tavrels::gui
