#pragma once
// A platform for GUI tests: records every message box and answers the file
// dialogs with scripted paths, so that no test waits on a modal dialog.
#include <QString>
#include <functional>
#include <QStringList>
#include <QVector>

#include "kit/platform.h"

namespace tavrels::gui::testing {

struct ShownMessage {
    QString title;
    QString text;
};

class FakePlatform : public Platform {
public:
    QVector<ShownMessage> messages;
    QStringList openAnswers;  // consumed front first; none left = cancel
    QStringList saveAnswers;
    int openRequests = 0, saveRequests = 0;
    QString lastOpenFilter, lastOpenFolder;
    QString lastSaveTitle, lastSaveFileName, lastSaveFilter, lastSaveSuffix, lastSaveFolder;
    // Runs while a box is "open" (e.g. to look at the window in that moment).
    std::function<void(const ShownMessage&)> onMessage;

    QString chooseFileToOpen(const QString& filter, const QString& folder) override {
        ++openRequests;
        lastOpenFilter = filter;
        lastOpenFolder = folder;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString chooseFileToSave(const QString& title, const QString& fileName, const QString& filter,
                             const QString& defaultSuffix, const QString& folder) override {
        ++saveRequests;
        lastSaveTitle = title;
        lastSaveFileName = fileName;
        lastSaveFilter = filter;
        lastSaveSuffix = defaultSuffix;
        lastSaveFolder = folder;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }

    // Answers of ask(), front first; none left = "Cancelar".
    QList<Answer> askAnswers;
    QStringList questions;
    Answer ask(const QString& title, const QString& text) override {
        (void)title;
        questions << text;
        return askAnswers.isEmpty() ? Answer::cancel : askAnswers.takeFirst();
    }

    // Answers of choose(), front first (an index of the options); none left = cancel.
    QList<int> chooseAnswers;
    QStringList choiceTexts;
    int choose(const QString& title, const QString& text, const QStringList& options) override {
        (void)title;
        (void)options;
        choiceTexts << text;
        return chooseAnswers.isEmpty() ? -1 : chooseAnswers.takeFirst();
    }

    ShownMessage last() const { return messages.isEmpty() ? ShownMessage{} : messages.constLast(); }
    void clear() { messages.clear(); }

protected:
    void showBox(const QString& title, const QString& text) override {
        messages.append({title, text});
        if (onMessage) onMessage(messages.constLast());
    }
};

}  // namespace tavrels::gui::testing
