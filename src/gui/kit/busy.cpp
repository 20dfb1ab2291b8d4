#include "kit/busy.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>

#include "kit/widgets.h"

namespace tavrels::gui {

namespace {

// A dimmed control is marked by its dimming: its text stays black so that,
// seen through the dimming, it keeps as much contrast as the dimming leaves.
// Back at full opacity it gets the grey of disabled texts again.
void setDisabledText(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    if (pal.color(QPalette::Disabled, QPalette::WindowText) == c) return;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, c);
    w->setPalette(pal);
}

}  // namespace

void setOpacity(QWidget* w, qreal opacity) {
    if (opacity >= 1.0) {
        if (qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect())) {
            w->setGraphicsEffect(nullptr);
            setDisabledText(w, kDisabledText);
        }
        return;
    }
    setDisabledText(w, Qt::black);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

qreal opacityOf(const QWidget* w) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(w->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void setUsable(QWidget* w, bool usable, qreal dimmed) {
    w->setEnabled(usable);
    setOpacity(w, usable ? 1.0 : dimmed);
}

void processPendingEvents() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

BusyState::BusyState(std::initializer_list<QWidget*> panels, bool hourglass) : hourglass_(hourglass) {
    for (QWidget* p : panels) {
        panels_.append(p);
        p->setEnabled(false);
    }
    if (hourglass_) QApplication::setOverrideCursor(Qt::WaitCursor);
    processPendingEvents();
}

BusyState::~BusyState() { end(); }

void BusyState::end() {
    if (!active_) return;
    active_ = false;
    if (hourglass_) QApplication::restoreOverrideCursor();
    for (const auto& p : panels_)
        if (p) p->setEnabled(true);
}

}  // namespace tavrels::gui
