/*
 * Builds the program's single main window: a central panel with a centred title label, the caption
 * text as the window title, and a starting size of 1280 by 800.
 */
#include "app/MainWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/caption.h"

namespace tavrels::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(captionText());
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("panel_principal"));
    auto* layout = new QVBoxLayout(central);
    auto* label = new QLabel(tr("Tavrels: hidrostática e estabilidade intacta de monocascos"), central);
    label->setObjectName(QStringLiteral("lb_titulo"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    setCentralWidget(central);
    resize(1280, 800);
}

}  // namespace tavrels::gui
