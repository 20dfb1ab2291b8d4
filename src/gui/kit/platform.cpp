/*
 * Keeps the title convention that every platform shares and gives its Qt form. message() sets the
 * application title for one box and then sets it to captionText(). untitledMessage() reuses
 * whatever title is current. QtPlatform shows each box, question and file dialog modally over
 * window_, pushing an arrow override cursor before the dialog runs and popping it after.
 */
#include "kit/platform.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "kit/caption.h"

namespace tavrels::gui {

QString Platform::defaultApplicationTitle() { return QStringLiteral("Tavrels"); }

void Platform::message(const QString& title, const QString& text) {
    // The title is stored before showBox runs, so applicationTitle() gives the box's title while
    // the box is being shown.
    appTitle_ = title;
    showBox(appTitle_, text);
    // After the first titled box the title is the window caption, not the program's default, so
    // later untitled boxes carry the caption.
    appTitle_ = captionText();
}

void Platform::untitledMessage(const QString& text) { showBox(appTitle_, text); }

void QtPlatform::showBox(const QString& title, const QString& text) {
    // A box may open while the window shows the hourglass: the user must see
    // an arrow over the box's buttons.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Some texts separate their lines with a bare carriage return, which a Qt
    // box runs together: show each one as a line break.
    QString shown = text;
    // "\r\n" is replaced first so that a CR-LF pair becomes one break: "a\r\nb" gives "a\nb", not
    // "a\n\nb".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, window_);
    // Application-modal: every window of the program is blocked, not only window_, until the box
    // closes.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // Qt stacks override cursors, so each setOverrideCursor here is paired with exactly one
    // restore.
    QApplication::restoreOverrideCursor();
}

Platform::Answer QtPlatform::ask(const QString& title, const QString& text) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    window_);
    // The standard buttons are relabelled in Portuguese; Yes is the default, so Enter answers
    // "Sim".
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    box.setDefaultButton(QMessageBox::Yes);
    const int chosen = box.exec();
    QApplication::restoreOverrideCursor();
    if (chosen == QMessageBox::Yes) return Answer::yes;
    if (chosen == QMessageBox::No) return Answer::no;
    // Any other result of exec, such as pressing Cancel or closing the box, counts as cancel.
    return Answer::cancel;
}

int QtPlatform::choose(const QString& title, const QString& text, const QStringList& options) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, window_);
    QList<QAbstractButton*> buttons;
    // Buttons are added in the order of options, so a button's place in the list is the option's
    // index.
    for (const QString& option : options) buttons << box.addButton(option, QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    // The list holds QAbstractButton pointers, while setDefaultButton takes a QPushButton, hence
    // the cast; with no options no default is set.
    if (!buttons.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(buttons.constFirst()));
    box.exec();
    QApplication::restoreOverrideCursor();
    // "Cancelar", or a null clickedButton, is not in the list, so indexOf gives -1. Otherwise it
    // gives the option's index: with options {"A","B"}, clicking "B" returns 1.
    return int(buttons.indexOf(box.clickedButton()));
}

QString QtPlatform::chooseFileToOpen(const QString& filter, const QString& folder) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The dialog has no title; getOpenFileName returns an empty string when the user cancels.
    const QString path = QFileDialog::getOpenFileName(window_, QString(), folder, filter);
    QApplication::restoreOverrideCursor();
    return path;
}

QString QtPlatform::chooseFileToSave(const QString& title, const QString& fileName, const QString& filter,
                                     const QString& defaultSuffix, const QString& folder) {
    QFileDialog dialog(window_, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(fileName);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The dialog is fully set up before the cursor is pushed. selectedFiles is checked for
    // emptiness before its first entry is taken.
    const bool ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QApplication::restoreOverrideCursor();
    return ok ? dialog.selectedFiles().constFirst() : QString();
}

}  // namespace tavrels::gui
