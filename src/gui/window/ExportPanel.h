#pragma once
// "Exportar": writes the shown table (detailed hydrostatics or stability) to
// a text file, by columns or by rows, with the columns picked in a pop-up list.
#include <QGroupBox>
#include <functional>

#include "app/stage.h"

class QCheckBox;
class QFrame;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tavrels::gui {

class WindowContext;
class ChartArea;

class ExportPanel : public QGroupBox {
    Q_OBJECT
public:
    ExportPanel(WindowContext& context, QWidget* parent);

    // One unchecked item per header, in column order (the shown table's columns).
    void setItems(const QStringList& headers);
    // The controls that follow the window's stage.
    void refresh(Stage stage);
    // What "Exportar" writes: the table shown (null: none) and the chart's
    // copy of its numbers.
    void setSource(std::function<const QTableWidget*()> shownTable, const ChartArea* chart) {
        shownTable_ = std::move(shownTable);
        chart_ = chart;
    }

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
    // Defined in ExportPanel_file.cpp.
    void btn_export_itemlistClick();
    void btn_checkbox_export_colunaChange(bool checked);
    void btn_checkbox_export_linhaChange(bool checked);
    void btn_exportClick();

private:
    WindowContext& ctx_;
    std::function<const QTableWidget*()> shownTable_;
    const ChartArea* chart_ = nullptr;
};

}  // namespace tavrels::gui
