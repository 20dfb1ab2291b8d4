// tavrels: the desktop program.
#include <QApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "window/MainWindow.h"
#include "kit/platform.h"
#include "window/WindowLayout.h"
#include "window/startup.h"

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool explicitPlatform = platform && *platform;
    if (!explicitPlatform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fputs("Tavrels precisa de uma tela gráfica (DISPLAY) para abrir a janela.\n"
                   "Tavrels needs a graphical display (DISPLAY is not set) to open its window.\n"
                   "Without a display, use the batch tool: tavrels-cli --help\n"
                   "(for example: tavrels-cli import samples/box_barge.txt)\n",
                   stderr);
        return 1;
    }
    tavrels::gui::configureBeforeApplication();
    QApplication app(argc, argv);
    tavrels::gui::configureApplication(app);
    tavrels::gui::QtPlatform qtPlatform;
    // The window's size, position and the tables' share of its height, in the
    // platform's usual place for settings.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("NORVE"),
                       QStringLiteral("Tavrels"));
    if (tavrels::gui::resetLayoutRequested(QApplication::arguments())) tavrels::gui::WindowLayout::forget(settings);
    tavrels::gui::MainWindow window(qtPlatform);
    qtPlatform.setWindow(&window);
    if (window.rememberIn(&settings))
        window.showMaximized();
    else
        window.show();
    // `tavrels FILE` (a file manager's "open with"): imported as soon as the
    // window is up, exactly as if chosen in "Importar".
    const QString file = tavrels::gui::fileFromArguments(QApplication::arguments());
    if (!file.isEmpty()) QTimer::singleShot(0, &window, [&window, file] { window.openFile(file); });
    return QApplication::exec();
}
