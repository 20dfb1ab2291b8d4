#include "window/booklet/BookletLauncher.h"

#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/stage.h"
#include "kit/busy.h"
#include "window/WindowParts.h"
#include "window/booklet/BookletWindow.h"

namespace tavrels::gui {

namespace {

// Beside the main window, on a side with room for the whole window; against
// the edge of the screen on the roomier side when neither has it.
void placeBeside(QWidget* w, const QWidget* main) {
    const QScreen* screen = main->screen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    const QRect m = main->frameGeometry();
    const QSize size = w->frameGeometry().size();
    const int roomRight = avail.x() + avail.width() - (m.x() + m.width());
    const int roomLeft = m.x() - avail.x();
    int x = 0;
    if (roomRight >= size.width())
        x = m.x() + m.width();
    else if (roomLeft >= size.width())
        x = m.x() - size.width();
    else
        x = roomRight >= roomLeft ? avail.x() + avail.width() - size.width() : avail.x();
    const int y = std::clamp(m.y(), avail.y(), std::max(avail.y(), avail.y() + avail.height() - size.height()));
    w->move(x, y);
}

}  // namespace

BookletLauncher::BookletLauncher(const WindowParts& main, QPushButton* button)
    : QObject(main.window()), main_(main), button_(button) {
    setObjectName(QStringLiteral("booklet_launcher"));
    connect(button_, &QPushButton::clicked, this, &BookletLauncher::btn_curvasClick);
    connect(&main_.context(), &WindowContext::stateChanged, this, &BookletLauncher::update);
    // A new hull: whatever the window shows belongs to the previous one.
    connect(&main_.context(), &WindowContext::draftRangeProposed, this, &BookletLauncher::closeBooklet);
    // Only once the window really closes: "Cancelar" at its question keeps
    // this window, its tables and its running computation.
    connect(&main_.context(), &WindowContext::closing, this, &BookletLauncher::closeBooklet);
    setUsable(button_, false);
}

BookletWindow* BookletLauncher::booklet() const { return booklet_.data(); }

void BookletLauncher::update() {
    const Stage stage = stageOf(main_.state());
    if (stage == Stage::Empty) closeBooklet();
    setUsable(button_, stage != Stage::Empty && stage != Stage::Sweeping);
}

void BookletLauncher::closeBooklet() {
    // Its destructor cancels a run and waits for it.
    if (booklet_) delete booklet_.data();
}

void BookletLauncher::btn_curvasClick() {
    if (main_.state().hull.empty()) return;
    if (!booklet_) {
        booklet_ = new BookletWindow(main_);
        placeBeside(booklet_, main_.window());
    }
    booklet_->show();
    booklet_->raise();
    booklet_->activateWindow();
}

BookletLauncher* bookletLauncher(const QObject& main) {
    return main.findChild<BookletLauncher*>(QStringLiteral("booklet_launcher"), Qt::FindDirectChildrenOnly);
}

}  // namespace tavrels::gui
