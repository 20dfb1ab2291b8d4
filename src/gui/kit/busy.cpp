#include "kit/busy.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>

namespace tavrels::gui {

void setOpacity(QWidget* w, qreal opacity) {
    if (opacity >= 1.0) {
        if (qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect())) w->setGraphicsEffect(nullptr);
        return;
    }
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
