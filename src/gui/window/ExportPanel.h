#pragma once
// "Exportar": writes the shown table (detailed hydrostatics or stability) to
// a text file, by columns or by rows, with the columns picked in a pop-up list.
#include <QGroupBox>

class QCheckBox;
class QFrame;
class QListWidget;
class QPushButton;

namespace tavrels::gui {

class MainWindow;

class ExportPanel : public QGroupBox {
    Q_OBJECT
public:
    ExportPanel(MainWindow& window, QWidget* parent);

    // One unchecked item per header, in column order (the shown table's columns).
    void setItems(const QStringList& headers);

    QPushButton* btn_export_itemlist;
    QCheckBox* btn_checkbox_export_coluna;
    QCheckBox* btn_checkbox_export_linha;
    QPushButton* btn_export;
    // "Relatório PDF...": the stability report. The panel has no room left at
    // the window's start size, so the results panel lays it out below its
    // table choosers.
    QPushButton* btn_relatorio;
    QFrame* popup;                    // holds layout_export_itemlist
    QWidget* layout_export_itemlist;
    QListWidget* listbox_export_itemlist;

public slots:
    // Defined in ExportHandlers.cpp.
    void btn_export_itemlistClick();
    void btn_checkbox_export_colunaChange(bool checked);
    void btn_checkbox_export_linhaChange(bool checked);
    void btn_exportClick();
    // Defined in ReportHandler.cpp.
    void btn_relatorioClick();

private:
    MainWindow& w_;
};

}  // namespace tavrels::gui
