#pragma once
// Helpers for driving the real window by object names in GUI tests.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "window/MainWindow.h"
#include "fake_platform.h"

namespace tavrels::gui::testing {

template <class T = QWidget>
T* find(const QWidget* root, const QString& name) {
    T* w = root->findChild<T*>(name);
    if (!w) qFatal("no widget named %s", qPrintable(name));
    return w;
}

// The widget's own enabled flag (a control may be enabled inside a disabled panel).
inline bool ownEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

inline QString cell(const QWidget* root, const char* grid, int row, int col) {
    const QTableWidgetItem* item = find<QTableWidget>(root, QLatin1String(grid))->item(row, col);
    return item ? item->text() : QString();
}

inline void type(const QWidget* root, const char* edit, const QString& text) {
    find<QLineEdit>(root, QLatin1String(edit))->setText(text);
}

inline void click(const QWidget* root, const char* button) { find<QAbstractButton>(root, QLatin1String(button))->click(); }

inline void pressEnter(const QWidget* root, const char* edit) {
    QTest::keyClick(find<QLineEdit>(root, QLatin1String(edit)), Qt::Key_Return);
}

inline QString sample(const char* name) { return QStringLiteral(TAVRELS_SAMPLES_DIR "/") + QLatin1String(name); }

// Screenshots go next to the test binaries, in the build folder.
inline void screenshot(QWidget* w, const QString& name) {
    QCoreApplication::processEvents();
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    QDir().mkpath(dir.path());
    w->grab().save(dir.filePath(name + QStringLiteral(".png")));
}

// A window on a fake platform, shown and active.
struct WindowUnderTest {
    FakePlatform platform;
    MainWindow window{platform};

    WindowUnderTest() {
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // "Importar" with the dialog answering `path`.
    void importFile(const QString& path) {
        platform.openAnswers << path;
        click(&window, "btn_cotas");
    }
};

}  // namespace tavrels::gui::testing
