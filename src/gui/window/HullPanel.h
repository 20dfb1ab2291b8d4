#pragma once
// "Entrada do Navio": the import of the offsets, the reset of the program,
// and the hull viewer's options (what the scene shows, the panel mesh).
#include <QGroupBox>
#include <functional>

#include "analysis_state.h"
#include "viewer/camera.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tavrels::gui {

class WindowContext;
class HullViewport;

class HullPanel : public QGroupBox {
    Q_OBJECT
public:
    HullPanel(WindowContext& context, QWidget* parent);

    // The hull viewer the display options act on (none where the platform has no GL).
    void setViewer(std::function<HullViewport*()> viewer) { viewer_ = std::move(viewer); }

    // The import's last step: the controls of the "hull loaded" stage.
    void openHullStage();

    // Sets what follows the state: where the hull's zero lies in the file
    // (empty without a hull).
    void refresh(const AnalysisState& state);

    QPushButton* btn_cotas;
    QPushButton* btn_curvas;               // "Curvas e Tabelas", opened by the booklet launcher
    QPushButton* btn_compartimentos;       // the ship's compartments (tanks and void spaces)
    QPushButton* btn_aberturas;            // the downflooding openings
    QPushButton* btn_avarias;              // "Avarias", opened by the damage launcher (shown with compartments)
    QCheckBox* btn_checkbox_manter_ordem;  // stations keep the file's order
    QLabel* lb_escala;
    QLineEdit* edit_escala;                // the scale of an STL mesh
    QLabel* lbl_origem;                    // the hull's zero in the file's coordinates
    QPushButton* btn_reset_pg;
    QToolButton* btn_speed_img_question_load;
    QPushButton* btn_reset_cr;
    QCheckBox* btn_checkbox_origem;
    QCheckBox* btn_checkbox_OrthoView;
    QCheckBox* btn_checkbox_mesh;
    QLabel* lb_paineis;
    QLineEdit* edit_paineis;
    QLabel* lb_total_paineis;
    QCheckBox* btn_checkbox_planodagua;
    QCheckBox* btn_checkbox_StrokeCube;
    QCheckBox* btn_checkbox_LCBeLCG;
    QCheckBox* btn_checkbox_corposub;
    QCheckBox* btn_checkbox_grade;
    QCheckBox* btn_checkbox_ppPlot;
    QCheckBox* btn_checkbox_mn;
    QCheckBox* btn_checkbox_base;
    QCheckBox* btn_checkbox_compartimentos;  // the compartments and openings (shown when there are any)

    // The viewer's check boxes in the order of the panel (display options).
    QList<QCheckBox*> displayBoxes() const;

public slots:
    void btn_speed_img_question_loadClick();
    // The ship's compartments and openings, kept in the context's spaces.
    void btn_compartimentosClick();
    void btn_aberturasClick();

    // The viewer's requests: the grid's caption for a new scene, and the
    // options a view (front, profile, top, 3D) allows.
    void showGridCaption(const QString& frequency);
    void showViewOptions(viewer::View v, bool loaded);

    // What the scene draws and the panel mesh (HullPanel_viewer.cpp). They
    // run on every change of their box.
    void btn_checkbox_origemChange(bool on);
    void btn_checkbox_OrthoViewChange(bool on);
    void btn_checkbox_meshChange(bool on);
    void btn_checkbox_planodaguaChange(bool on);
    void btn_checkbox_StrokeCubeChange(bool on);
    void btn_checkbox_LCBeLCGChange(bool on);
    void btn_checkbox_corposubChange(bool on);
    void btn_checkbox_gradeChange(bool on);
    void btn_checkbox_ppPlotChange(bool on);
    void btn_checkbox_mnChange(bool on);
    void btn_checkbox_baseChange(bool on);
    void btn_checkbox_compartimentosChange(bool on);
    // The compartments or openings changed: the viewer draws the new ones.
    void showSpaces();

private:
    WindowContext& ctx_;
    std::function<HullViewport*()> viewer_;
};

}  // namespace tavrels::gui
