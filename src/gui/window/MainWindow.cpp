#include "window/MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "window/AnalysisPanel.h"
#include "window/ConditionPanel.h"
#include "kit/Crest.h"
#include "window/HullPanel.h"
#include "window/ImoPanel.h"
#include "window/SweepPanel.h"
#include "window/ViewportPanel.h"
#include "kit/busy.h"
#include "kit/caption.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "app/window_state.h"
#include "window/ChartArea.h"
#include "window/ExportPanel.h"
#include "window/ResultTables.h"
#include "window/ConditionList.h"
#include "window/ProjectFile.h"
#include "window/WindowLayout.h"
#include "window/ConditionFlow.h"
#include "window/HullImport.h"
#include "window/ReportExport.h"
#include "window/SweepRun.h"
#include "window/DamageLauncher.h"
#include "window/booklet/BookletLauncher.h"

namespace tavrels::gui {

MainWindow::MainWindow(Platform& platform, QWidget* parent) : QMainWindow(parent), platform_(platform) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(captionText());
    // The context's signals are the window's.
    connect(&ctx_, &WindowContext::stateChanged, this, &MainWindow::stateChanged);
    connect(&ctx_, &WindowContext::draftRangeProposed, this, &MainWindow::draftRangeProposed);
    connect(&ctx_, &WindowContext::resized, this, &MainWindow::resized);
    connect(&ctx_, &WindowContext::closing, this, &MainWindow::closing);
    buildLayout();
    connectPanels();

    // Defaults of the state that the controls do not already carry.
    state_.cond.T0 = toNumber(condition_->edit_calado);

    // The start size, or larger where large fonts need it.
    layout_ = new WindowLayout({central_, panel_scrollbox_, ScrollBox1, viewport_, results_, panel_analise_,
                                panel_viewport_2_, results_->StringGrid_DadosHid,
                                // Height the column has beyond what its panels need goes to the IMO report.
                                {hull_, condition_, sweep_, imo_, panel_NORVE_}, 2, imo_},
                               this);
    // The start size is also the smallest: below it labels and headers would
    // clip, so it holds even on a screen too small for it (a scaled one).
    const QSize start = layout_->startSize();
    setMinimumSize(start);
    resize(start);
    if (const QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        // Centred; a window larger than the screen keeps its top left corner on it.
        const QPoint at = avail.center() - QPoint(start.width() / 2, start.height() / 2);
        move(std::max(at.x(), avail.left()), std::max(at.y(), avail.top()));
    }
    connect(this, &MainWindow::stateChanged, this, [this] {
        for (QTableWidget* g : {results_->StringGrid_DadosHid, results_->StringGrid_DadosHid_Detalh,
                                results_->StringGrid_Analise_Estabil})
            layout_->fitColumns(g);
    });
}

bool MainWindow::rememberIn(QSettings* settings) {
    settings_ = settings;
    return settings_ && layout_->restore(this, *settings_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!project_->mayClose()) {
        event->ignore();
        return;
    }
    emit ctx_.closing();
    if (settings_) {
        layout_->save(this, *settings_);
        settings_->sync();
    }
    QMainWindow::closeEvent(event);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout() {
    auto* central = new QWidget(this);
    central_ = central;
    central->setObjectName(QStringLiteral("panel_principal"));
    central->setAutoFillBackground(true);
    // Silver around light panels. What cannot be used looks so at a glance
    // (grey text, and edits and buttons as flat as the panel under them)
    // while its text stays readable: at least 3:1 against the panel.
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, kDisabledText);
    pal.setColor(QPalette::Disabled, QPalette::Base, kDisabledField);
    pal.setColor(QPalette::Disabled, QPalette::Button, kDisabledField);
    central->setPalette(pal);
    setCentralWidget(central);
    QPalette light = pal;
    light.setColor(QPalette::Window, QColor(0xe6, 0xe6, 0xe6));

    // Left: the input column in a vertical scroll box. Created first so that
    // Tab runs through it before the viewer and the tables.
    panel_scrollbox_ = new QWidget(central);
    panel_scrollbox_->setObjectName(QStringLiteral("panel_scrollbox"));
    auto* sbLayout = new QVBoxLayout(panel_scrollbox_);
    sbLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(panel_scrollbox_);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Tab goes to its inputs, which it scrolls into view.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // At the start size the column scrolls; from about 1000 px up it fits.
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sbLayout->addWidget(ScrollBox1);
    auto* column = new QWidget(ScrollBox1);
    column->setObjectName(QStringLiteral("layout_scrollbox"));
    column->setAutoFillBackground(true);
    column->setPalette(light);
    hull_ = new HullPanel(ctx_, column);
    condition_ = new ConditionPanel(ctx_, column);
    sweep_ = new SweepPanel(ctx_, column);
    imo_ = new ImoPanel(ctx_, column);
    panel_NORVE_ = new Crest(column);
    ScrollBox1->setWidget(column);

    viewport_ = new ViewportPanel(ctx_, central);
    results_ = new ResultTables(ctx_, viewport_->chartArea(), central);
    results_->setAutoFillBackground(true);
    results_->setPalette(light);

    // The response-surface mode's two areas, hidden until the mode is on.
    auto* analise = new QFrame(central);
    analise->setObjectName(QStringLiteral("panel_analise"));
    analise->setFrameShape(QFrame::StyledPanel);
    analise->setAutoFillBackground(true);
    analise->hide();
    panel_analise_ = analise;
    auto* viewport2 = new QFrame(central);
    viewport2->setObjectName(QStringLiteral("panel_viewport_2"));
    viewport2->setFrameShape(QFrame::StyledPanel);
    viewport2->hide();
    panel_viewport_2_ = viewport2;

    ctx_.setAreas(panel_scrollbox_, viewport_, results_);
}

void MainWindow::connectPanels() {
    parts_.hull = hull_;
    parts_.condition = condition_;
    parts_.sweep = sweep_;
    parts_.imo = imo_;
    parts_.viewport = viewport_;
    parts_.results = results_;
    parts_.analise = panel_analise_;
    parts_.viewport2 = panel_viewport_2_;

    // The panels that draw controls from the state's stage.
    connect(&ctx_, &WindowContext::stateChanged, this, [this] {
        hull_->refresh(state_);
        imo_->refresh(state_);
        results_->refresh(state_);
    });

    // What one panel asks of another.
    connect(hull_->btn_reset_cr, &QPushButton::clicked, viewport_, &ViewportPanel::btn_reset_crClick);
    connect(hull_->btn_reset_pg, &QPushButton::clicked, this, &MainWindow::btn_reset_pgClick);
    connect(&ctx_, &WindowContext::resetRequested, this, &MainWindow::btn_reset_pgClick);
    hull_->setViewer([this] { return viewport_->hullViewer(); });
    connect(viewport_, &ViewportPanel::gridCaptionShown, hull_, &HullPanel::showGridCaption);
    connect(viewport_, &ViewportPanel::viewShown, hull_, &HullPanel::showViewOptions);
    connect(results_, &ResultTables::chartShown, viewport_, &ViewportPanel::showChart);
    imo_->setChart(viewport_->chartArea(), [this] { return results_->btn_checkbox_AE->isChecked(); });

    // The coordinators above the panels.
    new BookletLauncher(parts_, hull_->btn_curvas);
    new DamageLauncher(parts_, hull_->btn_avarias);
    hullImport_ = parts_.hullImport = new HullImport(parts_, this);
    conditionFlow_ = parts_.conditionFlow = new ConditionFlow(parts_, this);
    sweepRun_ = parts_.sweepRun = new SweepRun(parts_, this);
    parts_.conditionList = new ConditionList(parts_, this);
    report_ = new ReportExport(parts_, this);
    analysis_ = parts_.analysis = new AnalysisPanel(parts_);
    project_ = parts_.projectFile = new ProjectFile(parts_);
}

QWidget* MainWindow::panelViewport() const { return viewport_; }
QWidget* MainWindow::panelResults() const { return results_; }
QWidget* MainWindow::panelEntryData() const { return condition_->panel_entry_data; }
QWidget* MainWindow::panelRotate() const { return sweep_->panel_rotate; }
QWidget* MainWindow::panelImo() const { return imo_->panel_IMO; }
ChartArea* MainWindow::chartArea() const { return viewport_->chartArea(); }

bool MainWindow::openFile(const QString& path) {
    if (path.endsWith(QStringLiteral(".tavrels"), Qt::CaseInsensitive)) return project_->open(path);
    return hullImport_->importFile(path);
}

// --- resizing -------------------------------------------------------------------

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Anchors: the input column keeps its width and follows the height; the
    // viewer takes the rest; the tables keep their height at the bottom and
    // share what the window has beyond its start height with the viewer.
    if (layout_) layout_->apply();
    FormResize();
}

void MainWindow::FormResize() {
    chartArea()->clearSelection();
    emit ctx_.resized();
}

// --- "Resetar" -------------------------------------------------------------------

void MainWindow::btn_reset_pgClick() {
    sweepRun_->btn_rotate_stopClick();
    const QString dens = QStringLiteral("1,025");
    resetAnalysis(state_, toNumber(dens));

    results_->emptyStability();
    results_->emptySections();
    results_->emptyParticulars(0);
    hull_->btn_checkbox_grade->setText(QStringLiteral("Grade: %1 x %1").arg(state_.viewer.gridFrequency));
    imo_->txtbox->clear();
    condition_->edit_dens->setText(dens);

    setUsable(hull_->btn_cotas, true);
    setUsable(hull_->btn_reset_pg, false);
    setUsable(hull_->btn_checkbox_OrthoView, false);
    viewport_->btn_reset_crClick();
    hull_->btn_checkbox_OrthoView->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{hull_->btn_checkbox_mesh, hull_->edit_paineis, hull_->lb_paineis,
                                                     hull_->lb_total_paineis})
        setUsable(w, false);
    hull_->btn_checkbox_mesh->setChecked(false);
    viewport_->btn_speed_img_view_3DClick();

    sweep_->Timer1->stop();
    setUsable(sweep_->panel_rotate, false, kPanelDimmed);
    setUsable(condition_->panel_entry_data, false, kPanelDimmed);
    results_->exportPanel->setEnabled(false);

    for (QCheckBox* b : hull_->displayBoxes()) setUsable(b, false);
    for (QCheckBox* b : {hull_->btn_checkbox_ppPlot, hull_->btn_checkbox_base, hull_->btn_checkbox_mn,
                         hull_->btn_checkbox_grade, hull_->btn_checkbox_corposub, hull_->btn_checkbox_StrokeCube})
        b->setChecked(true);
    hull_->btn_checkbox_LCBeLCG->setChecked(false);
    hull_->btn_checkbox_planodagua->setChecked(false);

    results_->btn_checkbox_DH->setChecked(true);
    results_->clearStrength();
    results_->btn_checkbox_DHD->setEnabled(false);
    results_->btn_checkbox_AE->setEnabled(false);
    results_->btn_checkbox_graph->setEnabled(false);
    results_->btn_checkbox_graph->setChecked(false);

    condition_->btn_checkbox_calado_maximo->setChecked(true);
    condition_->btn_checkbox_trim_livre->setChecked(true);
    imo_->btn_checkbox_IMO_original->setChecked(true);
    condition_->btn_entry_data_change->setEnabled(false);
    condition_->edit_CGx->setText(QStringLiteral("0"));
    condition_->edit_CGz->setText(QStringLiteral("0"));
    condition_->edit_calado->setText(QStringLiteral("0"));
    sweep_->setDefaultTexts();
    viewport_->showUpright();

    // The compartments and openings are the hull's: they go with it, and the tanks filled in them.
    if (!condition_->tanks().empty()) condition_->setTanks({});
    ctx_.setSpaces({});
    ctx_.setDownflooding({});
    ctx_.setAppliedTanks({});
    condition_->lb_alagamento->hide();

    notifyStateChanged();
}

}  // namespace tavrels::gui
