// The export panel's handlers: the pop-up list of columns, the pair of
// layouts and "Exportar", which writes the shown table through the core's
// export text.
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "window/WindowContext.h"
#include "kit/numbers.h"
#include "window/ChartArea.h"
#include "window/ExportPanel.h"
#include "window/ResultTables.h"
#include "results/export.h"
#include "kit/export_file.h"

namespace tavrels::gui {

namespace {

// The numbers of a table as its cells show them. A cell that reads "PLOT"
// holds a charted number: the first column's from the chart's X values, the
// plotted column's from the numbers the chart put aside.
ExportTable tableOf(const QTableWidget* grid, const ChartState& ch) {
    ExportTable t;
    const int cols = grid->columnCount();
    const int rows = grid->rowCount();
    t.columns.assign(static_cast<std::size_t>(cols), std::vector<double>(static_cast<std::size_t>(rows), 0.0));
    for (int c = 0; c < cols; ++c) {
        const QTableWidgetItem* h = grid->horizontalHeaderItem(c);
        t.headers.push_back((h ? h->text() : QString()).toStdString());
        for (int r = 0; r < rows; ++r) {
            const QString text = ResultTables::cellText(grid, r, c);
            double v = 0.0;
            const auto ur = static_cast<std::size_t>(r);
            if (text == QLatin1String(kPlotCell) && c == 0 && ur < ch.PlotXgraph.size()) {
                v = ch.PlotXgraph[ur];
            } else if (text == QLatin1String(kPlotCell) && c == ch.colunaPlot && ur < ch.PlotYgraphReserva.size()) {
                v = ch.PlotYgraphReserva[ur];
            } else {
                v = toNumber(text);  // throws NotANumber
            }
            t.columns[static_cast<std::size_t>(c)][ur] = v;
        }
    }
    return t;
}

}  // namespace

void ExportPanel::btn_export_itemlistClick() {
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    // A press outside an open pop-up closes it and is not passed on, so a
    // second click on "Itens" closes the list instead of opening it again.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    // Above the "Itens" button, kept inside the window on the right.
    QPoint at = btn_export_itemlist->mapToGlobal(QPoint(0, -popup->height()));
    const int right = window()->mapToGlobal(QPoint(window()->width(), 0)).x();
    at.setX(std::min(at.x(), right - popup->width()));
    popup->move(at.x(), std::max(0, at.y()));
    popup->show();
}

void ExportPanel::btn_checkbox_export_colunaChange(bool checked) { btn_checkbox_export_linha->setChecked(!checked); }

void ExportPanel::btn_checkbox_export_linhaChange(bool checked) { btn_checkbox_export_coluna->setChecked(!checked); }

void ExportPanel::btn_exportClick() {
    const QTableWidget* grid = shownTable_ ? shownTable_() : nullptr;
    if (!grid) return;

    ExportTable table;
    try {
        table = tableOf(grid, chart_->data());
    } catch (const NotANumber& e) {
        ctx_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return;
    }
    std::vector<bool> checked;
    for (int i = 0; i < listbox_export_itemlist->count(); ++i)
        checked.push_back(listbox_export_itemlist->item(i)->checkState() == Qt::Checked);
    const ExportLayout layout =
        btn_checkbox_export_coluna->isChecked() ? ExportLayout::colunas : ExportLayout::linhas;
    const std::string text = exportText(table, checked, layout);

    const QString path = ctx_.platform().chooseFileToSave(QStringLiteral("Salvar Resultados"),
                                                        QStringLiteral("Resultados - Tavrels"),
                                                        QStringLiteral("Text files (*.txt*)"), QStringLiteral("txt"),
                                                        QDir::currentPath());
    if (path.isEmpty()) return;
    QString reason;
    if (!writeFileReplacing(path, text, &reason))
        ctx_.platform().message(QStringLiteral("ERRO"), saveFailedMessage(path, reason));
}

}  // namespace tavrels::gui
