// tavrels: the desktop program.
#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    // With no Qt platform named and neither DISPLAY nor WAYLAND_DISPLAY set, no window can open.
    // The program prints a note in Portuguese and English pointing to the batch tool, and exits
    // with 1 before any QApplication is built.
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
    // configureBeforeApplication runs while no QApplication exists yet. configureApplication runs
    // after, on the built one.
    tavrels::gui::configureBeforeApplication();
    QApplication app(argc, argv);
    tavrels::gui::configureApplication(app);
    tavrels::gui::MainWindow window;
    window.show();
    return QApplication::exec();
}
