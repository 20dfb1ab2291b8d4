#pragma once
// "Relatório PDF..." of the export panel, above the panels whose inputs the
// report gathers (condition, sweep, IMO criteria) and the booklet window
// whose curves it adds.
#include <QObject>

#include "window/WindowParts.h"

namespace tavrels::gui {

class ReportExport : public QObject {
    Q_OBJECT
public:
    ReportExport(const WindowParts& parts, QObject* parent);

public slots:
    void btn_relatorioClick();

private:
    const WindowParts& w_;
};

}  // namespace tavrels::gui
