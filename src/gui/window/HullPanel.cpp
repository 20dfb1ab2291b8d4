/*
 * Builds the "Entrada do Navio" group box: the import and reset buttons with the keep-order and
 * STL-scale options, the origin label, the buttons that open curves, damage, compartments and
 * openings, and the viewer's display boxes with the panel-mesh count. Most controls start
 * unusable; openHullStage turns on the hull-loaded set after an import, and refresh keeps the
 * spaces buttons and the origin label in step with the state's stage and hull. The compartments
 * and openings buttons open a window-modal SpacesDialog that deletes itself on close. On accept,
 * that dialog writes an edited copy of the context's spaces back through setSpaces, whose
 * spacesChanged signal reaches showSpaces.
 */
#include "window/HullPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "window/WindowContext.h"
#include "kit/busy.h"
#include "kit/help_texts.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "app/window_state.h"
#include "app/load_import.h"
#include "app/stage.h"
#include "window/SpacesDialog.h"
#include "geometry/hull_file.h"
#include "geometry/offsets.h"

namespace tavrels::gui {

HullPanel::HullPanel(WindowContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Entrada do Navio"), parent), ctx_(context) {
    setObjectName(QStringLiteral("panel_entry"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(6);

    btn_cotas = makeButton(this, "btn_cotas", QStringLiteral("Importar"), QStringLiteral("Carregar Arquivo .txt"));
    btn_reset_pg = makeButton(this, "btn_reset_pg", QStringLiteral("Resetar"), QStringLiteral("Resetar o Programa"));
    btn_speed_img_question_load =
        makePictureButton(this, "btn_speed_img_question_load", Picture::question, QStringLiteral("Socorro"));
    // Importar and Resetar take stretch 1 each, so they split the row's width evenly while the
    // help button keeps its own size.
    auto* top = new QHBoxLayout;
    top->addWidget(btn_cotas, 1);
    top->addWidget(btn_reset_pg, 1);
    top->addWidget(btn_speed_img_question_load);
    // How "Importar" reads the file: stations in the file's order (offsets) and
    // the unit of a surface mesh (STL).
    btn_checkbox_manter_ordem =
        makeCheck(this, "btn_checkbox_manter_ordem", QStringLiteral("Manter a ordem dos pontos"));
    btn_checkbox_manter_ordem->setToolTip(
        QStringLiteral("Cada baliza é o contorno da seção na ordem do arquivo: da quilha ao convés"));
    lb_escala = makeLabel(this, "lb_escala", QStringLiteral("Escala (STL):"));
    edit_escala = makeEdit(this, "edit_escala", QStringLiteral("1"), QStringLiteral("Escala do arquivo STL"));
    edit_escala->setToolTip(QStringLiteral("Escala de um arquivo STL (0,001 para uma malha em mm)"));
    lb_escala->setBuddy(edit_escala);
    auto* scale = new QHBoxLayout;
    scale->addWidget(lb_escala);
    scale->addWidget(edit_escala, 1);
    auto* importBox = new QVBoxLayout;
    importBox->setSpacing(2);
    importBox->addLayout(top);
    importBox->addWidget(btn_checkbox_manter_ordem);
    importBox->addLayout(scale);
    // Beside the hull's dimensions: which point of the file is the program's zero.
    lbl_origem = makeLabel(this, "lbl_origem", QString());
    lbl_origem->setWordWrap(true);  // the panel is narrow; a mesh in mm has long coordinates
    // Its two lines' room is kept from the start: the column is not squeezed
    // when an import fills it in.
    lbl_origem->setMinimumHeight(2 * lbl_origem->fontMetrics().lineSpacing());
    lbl_origem->setToolTip(QStringLiteral("O zero do programa (popa, ponto mais baixo, plano de simetria) nas "
                                          "coordenadas do arquivo"));
    importBox->addWidget(lbl_origem);
    // "Curvas e Tabelas" opens from here, in a window of its own.
    btn_curvas = makeButton(this, "btn_curvas", QStringLiteral("Curvas..."), QStringLiteral("Curvas e Tabelas"));
    // The damage cases beside it, once the ship has compartments.
    btn_avarias =
        makeButton(this, "btn_avarias", QStringLiteral("Avarias..."), QStringLiteral("Estabilidade em avaria"));
    // Starts hidden, so btn_curvas alone fills this row until the button is shown.
    btn_avarias->hide();
    auto* windows = new QHBoxLayout;
    windows->addWidget(btn_curvas, 1);
    windows->addWidget(btn_avarias, 1);
    importBox->addLayout(windows);
    // The ship's spaces, cut from the hull: its tanks and void spaces, and where the water floods in.
    btn_compartimentos = makeButton(this, "btn_compartimentos", QStringLiteral("Compartimentos..."),
                                    QStringLiteral("Compartimentos e Tanques"));
    btn_aberturas =
        makeButton(this, "btn_aberturas", QStringLiteral("Aberturas..."), QStringLiteral("Aberturas de Alagamento"));
    auto* spaces = new QHBoxLayout;
    spaces->setSpacing(4);
    spaces->addWidget(btn_compartimentos, 1);
    spaces->addWidget(btn_aberturas, 1);
    importBox->addLayout(spaces);
    // The whole import block sits in grid row 0 and spans both columns, so it is as wide as the
    // panel.
    g->addLayout(importBox, 0, 0, 1, 2);

    auto* viewer = new QLabel(QStringLiteral("Visualizador:"), this);
    QFont bold = viewer->font();
    bold.setBold(true);
    viewer->setFont(bold);
    // The bold caption takes row 1, and the viewer controls follow in rows 2 and 3.
    g->addWidget(viewer, 1, 0, 1, 2);

    btn_reset_cr = makeButton(this, "btn_reset_cr", QStringLiteral("Resetar C.R."), QStringLiteral("C.R.: Centro de Rotação"));
    btn_checkbox_origem = makeCheck(this, "btn_checkbox_origem", QStringLiteral("Origem"), true);
    g->addWidget(btn_reset_cr, 2, 0);
    g->addWidget(btn_checkbox_origem, 2, 1);
    btn_checkbox_OrthoView = makeCheck(this, "btn_checkbox_OrthoView", QStringLiteral("Visão Ortográfica"));
    g->addWidget(btn_checkbox_OrthoView, 3, 0, 1, 2);

    btn_checkbox_planodagua = makeCheck(this, "btn_checkbox_planodagua", QStringLiteral("Plano de Linha D'agua"));
    btn_checkbox_StrokeCube = makeCheck(this, "btn_checkbox_StrokeCube", QStringLiteral("Volume de Controle"), true);
    btn_checkbox_LCBeLCG = makeCheck(this, "btn_checkbox_LCBeLCG", QStringLiteral("CB, CG e CF"));
    btn_checkbox_corposub = makeCheck(this, "btn_checkbox_corposub", QStringLiteral("Corpo Submerso"), true);
    btn_checkbox_grade = makeCheck(this, "btn_checkbox_grade", QStringLiteral("Grade 1 x 1"), true);
    btn_checkbox_ppPlot = makeCheck(this, "btn_checkbox_ppPlot", QStringLiteral("Perpendiculares"), true);
    btn_checkbox_mn = makeCheck(this, "btn_checkbox_mn", QStringLiteral("Meia Nau"), true);
    btn_checkbox_base = makeCheck(this, "btn_checkbox_base", QStringLiteral("Linha de Base"), true);
    // The display boxes fill rows in displayBoxes order: eight boxes take rows 4 to 11, which
    // leaves the mesh box at 12, the panel-count label at 13, the count and total at 14 and the
    // compartments box at 15.
    int row = 4;
    for (QCheckBox* c : displayBoxes()) g->addWidget(c, row++, 0, 1, 2);

    btn_checkbox_mesh = makeCheck(this, "btn_checkbox_mesh", QStringLiteral("Mesh"));
    g->addWidget(btn_checkbox_mesh, row++, 0, 1, 2);
    lb_paineis = makeLabel(this, "lb_paineis", QStringLiteral("Qtd. de Painéis Entre 2 Balizas:"));
    edit_paineis = makeEdit(this, "edit_paineis", QStringLiteral("100"), QString());
    lb_paineis->setBuddy(edit_paineis);
    edit_paineis->setAccessibleName(lb_paineis->text());
    g->addWidget(lb_paineis, row++, 0, 1, 2);
    // The count and the total it gives share a row.
    lb_total_paineis = makeLabel(this, "lb_total_paineis", QStringLiteral("Total de Painéis: 0"));
    // The width of seven zeros plus 12 px lets a seven-digit count show in full, while the total
    // label takes the rest of the row.
    edit_paineis->setMaximumWidth(edit_paineis->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    auto* panels = new QHBoxLayout;
    panels->setSpacing(6);
    panels->addWidget(edit_paineis);
    panels->addWidget(lb_total_paineis, 1);
    g->addLayout(panels, row++, 0, 1, 2);
    btn_checkbox_compartimentos =
        makeCheck(this, "btn_checkbox_compartimentos", QStringLiteral("Compartimentos e Aberturas"));
    btn_checkbox_compartimentos->setToolTip(
        QStringLiteral("Contornos dos compartimentos e pontos das aberturas de alagamento"));
    // Starts hidden in its own row, so the row stays empty until the box is shown.
    btn_checkbox_compartimentos->hide();
    g->addWidget(btn_checkbox_compartimentos, row++, 0, 1, 2);

    // Before a hull is in, only Importar, the help button, Resetar C.R. and the Origem box stay
    // usable. openHullStage turns the viewer set back on.
    for (QWidget* c : std::initializer_list<QWidget*>{btn_reset_pg, btn_checkbox_OrthoView, btn_checkbox_mesh,
                                                     edit_paineis, lb_paineis, lb_total_paineis})
        setUsable(c, false);
    for (QCheckBox* c : displayBoxes()) setUsable(c, false);
    // From here on, refresh decides these two by the stage.
    for (QPushButton* b : {btn_compartimentos, btn_aberturas}) setUsable(b, false);

    connect(btn_compartimentos, &QPushButton::clicked, this, &HullPanel::btn_compartimentosClick);
    connect(btn_aberturas, &QPushButton::clicked, this, &HullPanel::btn_aberturasClick);
    connect(btn_speed_img_question_load, &QToolButton::clicked, this, &HullPanel::btn_speed_img_question_loadClick);
    connect(btn_checkbox_origem, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_origemChange);
    connect(btn_checkbox_OrthoView, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_OrthoViewChange);
    connect(btn_checkbox_mesh, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_meshChange);
    connect(btn_checkbox_planodagua, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_planodaguaChange);
    connect(btn_checkbox_StrokeCube, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_StrokeCubeChange);
    connect(btn_checkbox_LCBeLCG, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_LCBeLCGChange);
    connect(btn_checkbox_corposub, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_corposubChange);
    connect(btn_checkbox_grade, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_gradeChange);
    connect(btn_checkbox_ppPlot, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_ppPlotChange);
    connect(btn_checkbox_mn, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_mnChange);
    connect(btn_checkbox_base, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_baseChange);
    connect(btn_checkbox_compartimentos, &QCheckBox::toggled, this, &HullPanel::btn_checkbox_compartimentosChange);
    // Either dialog's accept ends in setSpaces, so this link is what makes the viewer draw the new
    // compartments or openings.
    connect(&ctx_, &WindowContext::spacesChanged, this, &HullPanel::showSpaces);
}

// The constructor both lays out and disables the boxes in this order, so reordering the list moves
// them on the panel.
QList<QCheckBox*> HullPanel::displayBoxes() const {
    return {btn_checkbox_planodagua, btn_checkbox_StrokeCube, btn_checkbox_LCBeLCG, btn_checkbox_corposub,
            btn_checkbox_grade,      btn_checkbox_ppPlot,     btn_checkbox_mn,      btn_checkbox_base};
}

void HullPanel::openHullStage() {
    // Importar is turned off once a hull is in, and this method never turns it back on.
    setUsable(btn_cotas, false);
    setUsable(btn_reset_pg, true);
    for (QWidget* c : std::initializer_list<QWidget*>{btn_checkbox_mesh, edit_paineis, lb_paineis, lb_total_paineis,
                                                     btn_checkbox_OrthoView})
        setUsable(c, true);
    setUsable(btn_checkbox_planodagua, true);
    // Only the water plane is checked here. It is built unchecked, so the first import changes its
    // state, emits toggled and reaches btn_checkbox_planodaguaChange, which shows the plane in the
    // viewer.
    btn_checkbox_planodagua->setChecked(true);
    // Every display box but btn_checkbox_LCBeLCG becomes usable here, and their checked states
    // stay as the constructor set them.
    for (QCheckBox* c : {btn_checkbox_StrokeCube, btn_checkbox_grade, btn_checkbox_corposub, btn_checkbox_ppPlot,
                         btn_checkbox_base, btn_checkbox_mn})
        setUsable(c, true);
}

void HullPanel::refresh(const AnalysisState& state) {
    const HullModel& h = state.hull;
    const Stage stage = stageOf(state);
    // The spaces can be edited in any stage except Empty and Sweeping, so they cannot change while
    // a sweep runs.
    for (QPushButton* b : {btn_compartimentos, btn_aberturas})
        setUsable(b, stage != Stage::Empty && stage != Stage::Sweeping);
    // Without a hull the label is emptied, and the minimum height set in the constructor keeps its
    // room.
    if (h.empty()) {
        lbl_origem->clear();
        return;
    }
    // Only the first and third components of the origin are shown, labelled X and Z.
    lbl_origem->setText(QStringLiteral("Origem no arquivo:\nX %1; Z %2")
                            .arg(formatNumber(h.origin[0]), formatNumber(h.origin[2])));
}

void HullPanel::btn_speed_img_question_loadClick() {
    ctx_.platform().message(help::title(help::kLoad), help::text(help::kLoad));
}

void HullPanel::btn_compartimentosClick() {
    // With no hull the button does nothing, even though refresh may have left it usable.
    if (ctx_.state().hull.empty()) return;
    // The dialog edits the current compartments against the loaded hull and is parented to the
    // panel.
    auto* dlg = new SpacesDialog(ctx_.spaces().compartments, ctx_.state().hull, ctx_.platform(), this);
    // open() returns at once, so the dialog frees itself when it closes. The accepted handler runs
    // before that close, while dlg is still alive.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowModality(Qt::WindowModal);
    connect(dlg, &QDialog::accepted, this, [this, dlg] {
        // Only the compartments of a copy are replaced, and the openings carry over untouched. A
        // single setSpaces call then emits a single spacesChanged.
        ShipSpaces s = ctx_.spaces();
        s.compartments = dlg->acceptedCompartments();
        ctx_.setSpaces(std::move(s));
    });
    dlg->open();
}

void HullPanel::btn_aberturasClick() {
    if (ctx_.state().hull.empty()) return;
    // Openings are edited without the hull; the rest of this method mirrors the compartments one.
    auto* dlg = new SpacesDialog(ctx_.spaces().openings, ctx_.platform(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowModality(Qt::WindowModal);
    connect(dlg, &QDialog::accepted, this, [this, dlg] {
        ShipSpaces s = ctx_.spaces();
        s.openings = dlg->acceptedOpenings();
        ctx_.setSpaces(std::move(s));
    });
    dlg->open();
}

}  // namespace tavrels::gui
