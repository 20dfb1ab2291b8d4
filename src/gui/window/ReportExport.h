#pragma once
// "Relatório PDF..." of the export panel, above the panels whose inputs the
// report gathers (condition, sweep, IMO criteria) and the booklet window
// whose curves it adds. With two or more conditions it asks whether to
// write the condition shown or the booklet of all of them.
#include <QObject>

#include "results/report.h"
#include "window/WindowParts.h"

namespace tavrels::gui {

class ReportExport : public QObject {
    Q_OBJECT
public:
    ReportExport(const WindowParts& parts, QObject* parent);

public slots:
    void btn_relatorioClick();

private:
    // "Todas as condições": the stability booklet of every condition.
    void writeBooklet();
    // The file dialog and the PDF, as both reports write them.
    void writePdf(const report::Model& model);

    const WindowParts& w_;
};

}  // namespace tavrels::gui
