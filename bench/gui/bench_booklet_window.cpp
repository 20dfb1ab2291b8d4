// "Curvas e Tabelas" on KCS, from "Calcular" to the filled table (curves of
// form 0 to Depth in 20 steps; KN of the five proposed displacements at 0 to 90
// by 10; KG máx. of two displacements), and "Relatório PDF..." of KCS with all
// three and a sweep 0 to 90 by 5, from the click to the written file. Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QFileInfo>

#include "../../tests/gui/fake_platform.h"
#include "window/MainWindow.h"
#include "window/booklet/BookletLauncher.h"
#include "window/booklet/BookletWindow.h"

namespace {

using tavrels::gui::BookletWindow;
using tavrels::gui::MainWindow;
using tavrels::gui::testing::FakePlatform;

template <class T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QLatin1String(name));
}

// KCS imported, a condition applied, "Curvas e Tabelas" open.
struct KcsWindow {
    FakePlatform platform;
    MainWindow w{platform};
    BookletWindow* b = nullptr;
    KcsWindow() {
        w.show();
        platform.openAnswers << QStringLiteral(TAVRELS_SAMPLES_DIR "/kcs.txt");
        child<QPushButton>(&w, "btn_cotas")->click();
        child<QLineEdit>(&w, "edit_calado")->setText(QStringLiteral("10,8"));
        child<QLineEdit>(&w, "edit_CGx")->setText(QStringLiteral("115"));
        child<QLineEdit>(&w, "edit_CGz")->setText(QStringLiteral("12"));
        child<QPushButton>(&w, "btn_entry_data_apply")->click();
        child<QPushButton>(&w, "btn_curvas")->click();
        b = tavrels::gui::bookletLauncher(w)->booklet();
    }
    // Clicks `button` and waits for the run; false when a box was shown.
    bool run(const char* button) {
        child<QPushButton>(b, button)->click();
        while (b->running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return platform.messages.isEmpty();
    }
};

bool needsDisplay(benchmark::State& bs) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        bs.SkipWithError("needs a display");
        return true;
    }
    return false;
}

void BM_BookletCurvesKcs(benchmark::State& bs) {
    if (needsDisplay(bs)) return;
    KcsWindow k;
    for (auto _ : bs)
        if (!k.run("btn_curvas_calcular")) bs.SkipWithError("refused");
    bs.counters["rows"] = k.b->curvesTab.table->rowCount();
}
BENCHMARK(BM_BookletCurvesKcs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BookletKnKcs(benchmark::State& bs) {
    if (needsDisplay(bs)) return;
    KcsWindow k;
    for (auto _ : bs)
        if (!k.run("btn_kn_calcular")) bs.SkipWithError("refused");
    bs.counters["rows"] = k.b->knTab.table->rowCount();
}
BENCHMARK(BM_BookletKnKcs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BookletMaxKgKcs(benchmark::State& bs) {
    if (needsDisplay(bs)) return;
    KcsWindow k;
    k.b->edit_kg_desloc->setText(QStringLiteral("30000; 60000"));
    for (auto _ : bs)
        if (!k.run("btn_kg_calcular")) bs.SkipWithError(k.platform.last().text.toStdString().c_str());
    bs.counters["rows"] = k.b->kgTab.table->rowCount();
}
BENCHMARK(BM_BookletMaxKgKcs)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReportKcs(benchmark::State& bs) {
    if (needsDisplay(bs)) return;
    KcsWindow k;
    k.b->edit_kg_desloc->setText(QStringLiteral("30000; 60000"));
    if (!k.run("btn_curvas_calcular") || !k.run("btn_kn_calcular") || !k.run("btn_kg_calcular")) {
        bs.SkipWithError("booklet refused");
        return;
    }
    // The window's own sweep, which the report then uses.
    child<QLineEdit>(&k.w, "edit_Ate")->setText(QStringLiteral("90"));
    child<QPushButton>(&k.w, "btn_rotate")->click();
    auto* timer = k.w.findChild<QTimer*>(QStringLiteral("Timer1"));
    while (timer->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kcs.pdf"));
    for (auto _ : bs) {
        k.platform.saveAnswers << path;
        child<QPushButton>(&k.w, "btn_relatorio")->click();
    }
    if (!k.platform.messages.isEmpty()) bs.SkipWithError(k.platform.last().text.toStdString().c_str());
    bs.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_ReportKcs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
