#pragma once
// Usable and unusable controls, and the busy state of long handlers.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

namespace tavrels::gui {

inline constexpr qreal kDimmed = 0.5;       // a control that cannot be used: its text still at 3:1
inline constexpr qreal kPanelDimmed = 0.6;  // a whole panel that cannot be used yet

// Enables or disables `w` and sets its opacity: 1 when usable, `dimmed` when not.
void setUsable(QWidget* w, bool usable, qreal dimmed = kDimmed);
// Sets the opacity alone (1 removes the effect).
void setOpacity(QWidget* w, qreal opacity);
qreal opacityOf(const QWidget* w);

// Lets the window repaint before a computation that does not yield.
void processPendingEvents();

// The busy state: the given panels disabled, optionally the hourglass, and
// one pass of the event loop so that the change shows. Undone on every path
// out of the handler (the destructor), or earlier with end().
class BusyState {
public:
    BusyState(std::initializer_list<QWidget*> panels, bool hourglass);
    ~BusyState();
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;
    void end();

private:
    QList<QPointer<QWidget>> panels_;
    bool hourglass_;
    bool active_ = true;
};

}  // namespace tavrels::gui
