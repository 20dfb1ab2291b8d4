// The heel sweep's handlers: start, one step per timer tick, stop, and what
// the window shows at the completion and at the abort at the trim limit.
// The sweep itself is the core's state machine; this file only moves the
// controls through its states.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "window/ConditionPanel.h"
#include "window/HullPanel.h"
#include "window/ImoPanel.h"
#include "window/SweepPanel.h"
#include "window/SweepRun.h"
#include "window/ViewportPanel.h"
#include "kit/busy.h"
#include "kit/numbers.h"
#include "window/ChartArea.h"
#include "window/ResultTables.h"
#include "stability/heel.h"

namespace tavrels::gui {

namespace {

const QString kErro = QStringLiteral("ERRO");

QString qs(const char* s) { return QString::fromUtf8(s); }

// The view buttons (and their pictures) are dimmed while the hull heels.
void setViewButtonsUsable(const WindowParts& w, bool usable) {
    ViewportPanel* vp = w.viewportPanel();
    for (QToolButton* b : {vp->btn_speed_img_view_profile, vp->btn_speed_img_view_front, vp->btn_speed_img_view_top,
                           vp->btn_speed_img_view_3D})
        setUsable(b, usable);
}

// "Mesh" comes back after a sweep only when the timer ran and no flat view is on.
void meshRule(const WindowParts& w, const QTimer* timer) {
    const ViewerState& v = w.state().viewer;
    if (timer->isActive() && !v.check2DFront && !v.check2DProfile && !v.check2DTop)
        setUsable(w.hullPanel()->btn_checkbox_mesh, true);
}

void showLabels(const WindowParts& w) {
    const AnalysisState& s = w.state();
    w.viewportPanel()->showAttitude(s.sweep.thetaBanda, s.cond.correcao[1]);
}

// The panels that come back at the end of a sweep, however it ends.
void reopenPanels(const WindowParts& w, SweepPanel& p) {
    setUsable(p.panel_rotate, true);
    w.imoPanel()->panel_txtbox->setEnabled(true);
    w.panelResults()->setEnabled(true);
    w.conditionPanel()->btn_entry_data_change->setEnabled(true);
    setUsable(p.btn_rotate_stop, false);
}

// The number of angles the sweep will record, for the progress bar: the
// count the start accepted (at most kMaxSweepAngles).
int expectedAngles(const SweepState& sw) {
    const SweepAngles a = checkSweepAngles(sw.De, sw.Ate, sw.Passo);
    return a.message ? 1 : static_cast<int>(a.count);
}

// The screen's frame period in milliseconds (60 Hz where it is not known).
qint64 framePeriodMs(const QWidget* w) {
    const QScreen* screen = w->screen();
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::max<qint64>(1, static_cast<qint64>(std::ceil(1000.0 / hz)));
}

}  // namespace

SweepRun::SweepRun(const WindowParts& parts, QObject* parent)
    : QObject(parent), w_(parts), frame_(new QTimer(this)) {
    frame_->setSingleShot(true);
    connect(frame_, &QTimer::timeout, this, &SweepRun::drawFrame);
    SweepPanel* p = w_.sweepPanel();
    for (QWidget* r : {static_cast<QWidget*>(p->progress_rotate), static_cast<QWidget*>(w_.viewportPanel()->lb_viewport_banda)})
        r->installEventFilter(this);
    connect(p->btn_rotate, &QPushButton::clicked, this, &SweepRun::btn_rotateClick);
    connect(p->btn_rotate_stop, &QPushButton::clicked, this, &SweepRun::btn_rotate_stopClick);
    connect(p->Timer1, &QTimer::timeout, this, &SweepRun::Timer1Timer);
    for (QLineEdit* e : {p->edit_De, p->edit_Ate, p->edit_Passo, p->edit_timer})
        connect(e, &QLineEdit::returnPressed, this, &SweepRun::btn_rotateClick);
}

void SweepRun::btn_rotateClick() {
    SweepPanel& p = *w_.sweepPanel();
    AnalysisState& s = w_.state();
    SweepRequest req;
    bool tempoIsNumber = true;
    try {
        req.Passo = toNumber(p.edit_Passo);
        req.Ate = toNumber(p.edit_Ate);
        req.De = toNumber(p.edit_De);
    } catch (const NotANumber& e) {
        w_.platform().message(kErro, notANumberMessage(e.text));
        return;
    }
    // The interval is read after the angles and the displacement are checked.
    if (const auto t = parseNumber(p.edit_timer->text())) {
        req.tempo = *t;
    } else {
        tempoIsNumber = false;
        req.tempo = std::nan("");
    }
    const SweepStartResult r = startSweep(s, req);
    if (!r.ok) {
        if (!tempoIsNumber && r.message == kMsgTempoInvalido) {
            w_.platform().message(kErro, notANumberMessage(p.edit_timer->text()));
            return;
        }
        w_.platform().message(kErro, qs(r.message.c_str()));
        if (r.uncheckMesh) w_.hullPanel()->btn_checkbox_mesh->setChecked(false);
        return;
    }

    // The start was accepted: the previous results are gone.
    w_.imoPanel()->txtbox->clear();
    w_.resultTables()->emptyStability(4);
    w_.panelEntryData()->setEnabled(false);
    w_.conditionPanel()->btn_entry_data_change->setEnabled(false);
    p.panel_rotate->setEnabled(false);
    w_.imoPanel()->panel_txtbox->setEnabled(false);
    w_.panelResults()->setEnabled(false);
    setUsable(p.btn_rotate_stop, true);

    p.Timer1->setInterval(s.sweep.intervalMs);
    setViewButtonsUsable(w_, false);
    setUsable(w_.hullPanel()->btn_checkbox_mesh, false);
    p.progress_rotate->setRange(0, expectedAngles(s.sweep));
    p.progress_rotate->setValue(static_cast<int>(s.sweep.AngleBanda.size()));
    p.progress_rotate->setTextVisible(true);
    showLabels(w_);
    p.Timer1->start();
    drawFrame();
    p.btn_rotate_stop->setFocus();
}

void SweepRun::Timer1Timer() {
    SweepPanel& p = *w_.sweepPanel();
    AnalysisState& s = w_.state();
    // The first tick after a frame: the frame's drawing has been done, and
    // what it took is the time since, less the wait for this tick.
    if (!frameMeasured_) {
        frameCostMs_ = std::max<qint64>(0, sinceFrame_.elapsed() - p.Timer1->interval());
        frameMeasured_ = true;
    }
    const SweepTick t = tickSweep(s);
    if (t != SweepTick::step) endFrames();  // the end is drawn at once
    switch (t) {
    case SweepTick::idle:
        p.Timer1->stop();
        return;
    case SweepTick::step:
        // The step's readouts are painted with its frame (now or later), not
        // each on its own (unless the last frame's are still to be painted).
        if (readoutsPainted_) holdReadouts(true);
        p.progress_rotate->setValue(std::min(p.progress_rotate->maximum(), static_cast<int>(s.sweep.AngleBanda.size())));
        showLabels(w_);
        requestFrame();
        return;
    case SweepTick::completed:
        sweepCompleted();
        showLabels(w_);
        break;
    case SweepTick::aborted:
        sweepAborted();
        break;
    }
    w_.notifyStateChanged();
}

qint64 SweepRun::frameDueMs() const { return std::max(framePeriodMs(w_.sweepPanel()), 3 * frameCostMs_); }

void SweepRun::requestFrame() {
    if (frame_->isActive()) return;  // the next frame will show this step
    const qint64 due = frameDueMs();
    const qint64 waited = sinceFrame_.elapsed();
    if (waited >= due)
        drawFrame();
    else
        frame_->start(static_cast<int>(due - waited));
}

void SweepRun::drawFrame() {
    sinceFrame_.start();
    frameMeasured_ = false;
    holdReadouts(false);
    w_.notifyStateChanged();
}

void SweepRun::endFrames() {
    frame_->stop();
    frameMeasured_ = true;
    frameCostMs_ = 0;
    holdReadouts(false);
}

void SweepRun::holdReadouts(bool hold) {
    SweepPanel* p = w_.sweepPanel();
    ViewportPanel* vp = w_.viewportPanel();
    for (QWidget* r : {static_cast<QWidget*>(p->progress_rotate), static_cast<QWidget*>(vp->lb_viewport_banda),
                       static_cast<QWidget*>(vp->lb_viewport_trim)})
        if (r->updatesEnabled() == hold) {
            r->setUpdatesEnabled(!hold);  // enabling asks for their painting
            if (!hold) readoutsPainted_ = false;
        }
}

bool SweepRun::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) readoutsPainted_ = true;  // one of them: the frame reached the screen
    return QObject::eventFilter(watched, event);
}

void SweepRun::sweepCompleted() {
    SweepPanel& p = *w_.sweepPanel();
    ResultTables* rt = w_.resultTables();
    rt->showStability();
    meshRule(w_, p.Timer1);
    if (rt->btn_checkbox_graph->isChecked() && rt->btn_checkbox_AE->isChecked()) {
        // The new sweep's GZ curve is what the chart shows, under its own titles.
        ChartArea* chart = w_.chartArea();
        chart->clearSelection();
        rt->chartFirstColumns(rt->StringGrid_Analise_Estabil);
        const QString h0 = qs(kStabilityHeaders[0]), h1 = qs(kStabilityHeaders[1]);
        chart->setTitles(h1 + QStringLiteral(" x ") + h0, h0, h1);
    }
    w_.chartArea()->repaintPlot();
    setViewButtonsUsable(w_, true);
    reopenPanels(w_, p);
    rt->btn_checkbox_AE->setEnabled(true);
    p.Timer1->stop();
    p.progress_rotate->reset();
    p.progress_rotate->setTextVisible(false);
}

void SweepRun::sweepAborted() {
    SweepPanel& p = *w_.sweepPanel();
    ResultTables* rt = w_.resultTables();
    setViewButtonsUsable(w_, true);
    rt->btn_checkbox_DHD->setChecked(true);
    rt->btn_checkbox_graph->setChecked(false);
    rt->btn_checkbox_AE->setEnabled(false);
    reopenPanels(w_, p);
    rt->showStability();
    meshRule(w_, p.Timer1);
    w_.chartArea()->repaintPlot();
    rt->btn_checkbox_AE->setEnabled(true);
    showLabels(w_);
    p.Timer1->stop();
    p.progress_rotate->reset();
    p.progress_rotate->setTextVisible(false);
    w_.platform().message(kErro, qs(sweepAbortMessage(w_.state())));
}

void SweepRun::btn_rotate_stopClick() {
    SweepPanel& p = *w_.sweepPanel();
    AnalysisState& s = w_.state();
    stopSweep(s);
    endFrames();
    ViewportPanel* vp = w_.viewportPanel();
    vp->showStopped(s.cond.correcao[1]);
    meshRule(w_, p.Timer1);
    p.Timer1->stop();
    setViewButtonsUsable(w_, true);
    ResultTables* rt = w_.resultTables();
    rt->btn_checkbox_DHD->setChecked(true);
    rt->btn_checkbox_graph->setChecked(false);
    rt->btn_checkbox_AE->setEnabled(false);
    reopenPanels(w_, p);
    p.progress_rotate->reset();
    p.progress_rotate->setTextVisible(false);
    w_.notifyStateChanged();
}

}  // namespace tavrels::gui
