#pragma once
// "Entrada do Navio": the import of the offsets, the reset of the program,
// and the hull viewer's options (what the scene shows, the panel mesh).
#include <QGroupBox>

#include "geometry/offsets.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tavrels::gui {

class MainWindow;

class HullPanel : public QGroupBox {
    Q_OBJECT
public:
    HullPanel(MainWindow& window, QWidget* parent);

    // Imports `path` as "Importar" does once the user has chosen it. False
    // when the file is refused (its message has been shown, the hull stays empty).
    bool importFile(const QString& path);
    // What the window shows of a hull just put into the state (by the import
    // or by opening a project): its dimensions, the camera, the scene, the
    // draft range proposed to the analysis.
    void showImported(const DraftRange& range);

    // The import's last step: the controls of the "hull loaded" stage.
    void openHullStage();

    // Shows where the hull's zero lies in the file (empty without a hull).
    void showOrigin();

    QPushButton* btn_cotas;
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

    // The viewer's check boxes in the order of the panel (display options).
    QList<QCheckBox*> displayBoxes() const;

public slots:
    void btn_cotasClick();
    void btn_speed_img_question_loadClick();

    // What the scene draws and the panel mesh (HullPanelViewer.cpp). They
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

private:
    MainWindow& w_;
};

}  // namespace tavrels::gui
