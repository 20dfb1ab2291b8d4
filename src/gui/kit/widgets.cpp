/*
 * Builds the window's controls with their object names, texts and hints, paints the icons of the
 * picture buttons, and reads and writes text colours and table cells. Every control is created
 * with a parent, so Qt's parent ownership deletes it. putCell likewise hands each new item to its
 * table.
 */
#include "kit/widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrels::gui {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // An empty hint leaves both the tooltip and the accessible description unset.
    if (!hint.isEmpty()) {
        b->setToolTip(hint);
        b->setAccessibleDescription(hint);
    }
    // With autoDefault off, the button does not become a dialog's default when it gets focus, so
    // Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    c->setChecked(checked);
    return c;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QString& accessible) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(accessible);
    e->setMinimumWidth(40);
    return e;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    // A null name leaves the label without an objectName.
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* makeCaption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    // The buddy also receives focus when the label's text carries an '&' mnemonic.
    l->setBuddy(buddy);
    return l;
}

QGroupBox* makePanel(QWidget* parent, const char* name, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

QIcon pictureIcon(Picture picture) {
    // Each icon is painted on a transparent 32×32 pixmap, and makePictureButton shows it at 18×18.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x1f, 0x3a, 0x5f);
    // No default case: a value outside the enum leaves the pixmap transparent.
    switch (picture) {
    case Picture::question: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x6d, 0xb4));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(22);
        p.setFont(f);
        p.setPen(Qt::white);
        // The "?" is centred in the same square as the circle, so it sits in the middle of the
        // disc.
        p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Picture::viewProfile: {  // the hull from the side
        QPainterPath hull;
        hull.moveTo(3, 12);
        hull.lineTo(29, 10);
        hull.quadTo(27, 22, 22, 24);
        hull.lineTo(6, 24);
        hull.quadTo(3, 20, 3, 12);
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(0xb0, 0xc4, 0xde));
        p.drawPath(hull);
        p.setPen(QPen(QColor(0x2e, 0x6d, 0xb4), 2));
        // A line across the whole width through the hull stands for the water line.
        p.drawLine(QPointF(1, 19), QPointF(31, 19));
        break;
    }
    case Picture::viewFront: {  // a section seen from ahead
        QPainterPath sec;
        sec.moveTo(4, 8);
        sec.lineTo(28, 8);
        sec.quadTo(28, 26, 16, 28);
        sec.quadTo(4, 26, 4, 8);
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(0xb0, 0xc4, 0xde));
        p.drawPath(sec);
        p.setPen(QPen(QColor(0x2e, 0x6d, 0xb4), 2));
        // The water line crosses the section at y 18.
        p.drawLine(QPointF(1, 18), QPointF(31, 18));
        break;
    }
    case Picture::viewTop: {  // the waterplane from above
        QPainterPath wp;
        wp.moveTo(3, 9);
        wp.lineTo(20, 9);
        wp.quadTo(29, 11, 30, 16);
        wp.quadTo(29, 21, 20, 23);
        wp.lineTo(3, 23);
        wp.closeSubpath();
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(0xb0, 0xc4, 0xde));
        p.drawPath(wp);
        p.setPen(QPen(ink, 1, Qt::DashLine));
        // A dashed centreline runs along the middle of the waterplane, at y 16.
        p.drawLine(QPointF(2, 16), QPointF(30, 16));
        break;
    }
    case Picture::view3D: {  // a box in perspective
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(0xb0, 0xc4, 0xde));
        const QPointF front[] = {{4, 12}, {20, 12}, {20, 28}, {4, 28}};
        const QPointF top[] = {{4, 12}, {12, 4}, {28, 4}, {20, 12}};
        const QPointF side[] = {{20, 12}, {28, 4}, {28, 20}, {20, 28}};
        // The faces are drawn top, side and then front, so the front face is painted last over the
        // shared edges.
        p.drawPolygon(top, 4);
        p.drawPolygon(side, 4);
        p.drawPolygon(front, 4);
        break;
    }
    }
    return QIcon(pm);
}

QToolButton* makePictureButton(QWidget* parent, const char* name, Picture picture, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(pictureIcon(picture));
    // The 32-pixel drawing is scaled down to 18 pixels for the button.
    b->setIconSize(QSize(18, 18));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    // An auto-raised button looks flat until the pointer is over it.
    b->setAutoRaise(true);
    // Tab and a click both give it focus; a tool button otherwise takes focus from Tab only.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

void setTextColor(QWidget* w, QRgb argb) {
    QPalette pal = w->palette();
    const QColor c = QColor::fromRgba(argb);
    // Only the Active and Inactive groups change; the Disabled group keeps the palette's colour,
    // so a disabled box is still drawn greyed.
    pal.setColor(QPalette::Active, QPalette::WindowText, c);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, c);
    pal.setColor(QPalette::Active, QPalette::ButtonText, c);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, c);
    w->setPalette(pal);
}

// Only the Active WindowText is read back, which setTextColor always writes: kTextGrey,
// 0xff808080, comes back unchanged.
QRgb textColor(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText).rgba(); }

QString cellText(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* it = t->item(row, column);
    // A cell that was never set has no item and reads as an empty string; surrounding spaces are
    // dropped.
    return it ? it->text().trimmed() : QString();
}

QTableWidgetItem* putCell(QTableWidget* t, int row, int column, const QString& text) {
    auto* it = t->item(row, column);
    // setItem hands the new item to the table, which owns and deletes it.
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(row, column, it);
    }
    it->setText(text);
    return it;
}

}  // namespace tavrels::gui
