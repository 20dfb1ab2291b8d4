#pragma once
#include <QString>
#include <QStringList>

class QApplication;

namespace tavrels::gui {

// Settings that must exist before the QApplication: the default OpenGL format.
void configureBeforeApplication();

// Settings that need the QApplication: C numeric locale back, Portuguese
// translations of Qt's own dialogs, the window's locale.
void configureApplication(QApplication& app);

// The file named on the command line (`tavrels FILE`), or an empty string.
QString fileFromArguments(const QStringList& arguments);

// `tavrels --reset-layout`: start at the start size, forgetting the saved layout.
bool resetLayoutRequested(const QStringList& arguments);

}  // namespace tavrels::gui
