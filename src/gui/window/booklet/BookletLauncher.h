#pragma once
// The "Curvas..." button of the hull panel and the one "Curvas e Tabelas"
// window it opens: usable once a hull is loaded and while no sweep runs;
// a new import, "Resetar" or closing the main window closes the window, so
// that it never shows the curves of another hull.
#include <QObject>
#include <QPointer>

class QPushButton;

namespace tavrels::gui {

class WindowParts;
class BookletWindow;

class BookletLauncher : public QObject {
    Q_OBJECT
public:
    BookletLauncher(const WindowParts& main, QPushButton* button);

    // The open window, or null.
    BookletWindow* booklet() const;

public slots:
    void btn_curvasClick();

private:
    void update();
    void closeBooklet();

    const WindowParts& main_;
    QPushButton* button_;
    QPointer<BookletWindow> booklet_;
};

// The launcher of `main` (null before the hull panel made it).
BookletLauncher* bookletLauncher(const QObject& main);

}  // namespace tavrels::gui
