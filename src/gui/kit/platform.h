#pragma once
// The services the window takes from the desktop, behind one small interface:
// message boxes, the open and save dialogs. Production uses Qt; tests use a
// fake that records the messages and answers with scripted paths, so that no
// test ever waits on a modal dialog.
#include <QString>
#include <QStringList>

class QWidget;

namespace tavrels::gui {

class Platform {
public:
    virtual ~Platform() = default;

    // The message-box convention: the application's title becomes `title`
    // ("ERRO" for errors, the help title for help), the box shows it, and the
    // title goes back to the window caption.
    void message(const QString& title, const QString& text);
    // A box shown without setting the title: it carries whatever the
    // application's title is now (the caption once a titled box has been
    // shown, the program's default title before).
    void untitledMessage(const QString& text);
    QString applicationTitle() const { return appTitle_; }

    // The path chosen, or an empty string when the user cancels.
    virtual QString chooseFileToOpen(const QString& filter, const QString& folder) = 0;
    virtual QString chooseFileToSave(const QString& title, const QString& fileName, const QString& filter,
                                     const QString& defaultSuffix, const QString& folder) = 0;

    // A question answered "Sim", "Não" or "Cancelar". A platform that cannot
    // ask answers "Cancelar", which never loses anything.
    enum class Answer { yes, no, cancel };
    virtual Answer ask(const QString& title, const QString& text) {
        (void)title;
        (void)text;
        return Answer::cancel;
    }
    // One of `options` chosen, as its index, or -1 when the user cancels (a
    // platform that cannot ask cancels).
    virtual int choose(const QString& title, const QString& text, const QStringList& options) {
        (void)title;
        (void)text;
        (void)options;
        return -1;
    }

protected:
    // A modal box titled `title`.
    virtual void showBox(const QString& title, const QString& text) = 0;

private:
    QString appTitle_ = defaultApplicationTitle();
    static QString defaultApplicationTitle();
};

// Qt's message boxes and file dialogs, owned by `window`.
class QtPlatform : public Platform {
public:
    explicit QtPlatform(QWidget* window = nullptr) : window_(window) {}
    void setWindow(QWidget* window) { window_ = window; }

    QString chooseFileToOpen(const QString& filter, const QString& folder) override;
    QString chooseFileToSave(const QString& title, const QString& fileName, const QString& filter,
                             const QString& defaultSuffix, const QString& folder) override;
    Answer ask(const QString& title, const QString& text) override;
    int choose(const QString& title, const QString& text, const QStringList& options) override;

protected:
    void showBox(const QString& title, const QString& text) override;

private:
    QWidget* window_;
};

}  // namespace tavrels::gui
