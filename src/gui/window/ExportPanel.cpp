/*
 * Builds the "Exportar" group: an "Itens" button that opens a popup list of checkable items, the
 * "Colunas" and "Linhas" checks (columns on at start), the export button and a PDF report button.
 * The whole group starts disabled and the report button unusable. refresh makes the report usable
 * only in the ConditionApplied and Swept stages. setItems replaces the popup's entries with one
 * unchecked, checkable item per header.
 */
#include "window/ExportPanel.h"

#include <QGridLayout>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "kit/busy.h"
#include "kit/widgets.h"
#include "window/WindowContext.h"

namespace tavrels::gui {

ExportPanel::ExportPanel(WindowContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Exportar"), parent), ctx_(context) {
    setObjectName(QStringLiteral("panel_results_export"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setVerticalSpacing(2);
    btn_export_itemlist = makeButton(this, "btn_export_itemlist", QStringLiteral("      Itens"));
    btn_export_itemlist->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    // The accessible name drops the padding spaces of the visible label.
    btn_export_itemlist->setAccessibleName(QStringLiteral("Itens"));
    btn_checkbox_export_coluna = makeCheck(this, "btn_checkbox_export_coluna", QStringLiteral("Colunas"), true);
    btn_checkbox_export_linha = makeCheck(this, "btn_checkbox_export_linha", QStringLiteral("Linhas"));
    btn_export = makeButton(this, "btn_export", QStringLiteral("Exportar"));
    grid->addWidget(btn_export_itemlist, 0, 0);
    grid->addWidget(btn_checkbox_export_coluna, 1, 0);
    grid->addWidget(btn_checkbox_export_linha, 2, 0);
    grid->addWidget(btn_export, 3, 0);
    btn_relatorio = makeButton(this, "btn_relatorio", QStringLiteral("Relatório PDF..."),
                               QStringLiteral("Relatório de estabilidade em PDF"));
    setUsable(btn_relatorio, false);

    // The list pops up above the "Itens" button.
    popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("popup"));
    popup->setFrameShape(QFrame::Box);
    auto* popupLayout = new QVBoxLayout(popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    layout_export_itemlist = new QWidget(popup);
    layout_export_itemlist->setObjectName(QStringLiteral("layout_export_itemlist"));
    popupLayout->addWidget(layout_export_itemlist);
    auto* listLayout = new QVBoxLayout(layout_export_itemlist);
    listLayout->setContentsMargins(2, 2, 2, 2);
    listbox_export_itemlist = new QListWidget(layout_export_itemlist);
    listbox_export_itemlist->setObjectName(QStringLiteral("listbox_export_itemlist"));
    listbox_export_itemlist->setAccessibleName(QStringLiteral("Itens"));
    listLayout->addWidget(listbox_export_itemlist);
    // A fixed starting size, since a hidden top-level frame has no layout-driven size yet.
    popup->resize(170, 210);
    popup->hide();

    connect(btn_export_itemlist, &QPushButton::clicked, this, &ExportPanel::btn_export_itemlistClick);
    connect(btn_checkbox_export_coluna, &QCheckBox::toggled, this, &ExportPanel::btn_checkbox_export_colunaChange);
    connect(btn_checkbox_export_linha, &QCheckBox::toggled, this, &ExportPanel::btn_checkbox_export_linhaChange);
    connect(btn_export, &QPushButton::clicked, this, &ExportPanel::btn_exportClick);
    // Every child of the group stays disabled until setEnabled(true) is called on the panel.
    setEnabled(false);
}

// Stages not listed here, including a running sweep, leave the report unusable.
void ExportPanel::refresh(Stage stage) {
    // The report: while a condition is applied and no sweep runs.
    setUsable(btn_relatorio, stage == Stage::ConditionApplied || stage == Stage::Swept);
}

void ExportPanel::setItems(const QStringList& headers) {
    // clear deletes the old items, so their check states are lost on every call.
    listbox_export_itemlist->clear();
    for (const QString& h : headers) {
        auto* item = new QListWidgetItem(h, listbox_export_itemlist);
        // Items can be checked but not selected or edited; duplicate headers each get their own
        // entry.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

}  // namespace tavrels::gui
