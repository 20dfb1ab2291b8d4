// The IMO panel on the GZ chart and the weather criterion: the criteria's
// reference lines under the curve, the weather check box and "Parâmetros...",
// the report section after the six criteria, and lw1/lw2 on the chart.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/ChartPlot.h"
#include "kit/busy.h"
#include "kit/widgets.h"
#include "window/ChartArea.h"
#include "window/ImoPanel.h"
#include "window/WindowContext.h"
#include "window/WeatherDialog.h"

namespace tavrels::gui {

void ImoPanel::addWeatherControls(QBoxLayout* v) {
    btn_checkbox_vento = makeCheck(panel_IMO, "btn_checkbox_vento", QStringLiteral("Critério de Vento (IS 2008 2.3)"));
    btn_vento_parametros = makeButton(panel_IMO, "btn_vento_parametros", QStringLiteral("Parâmetros..."),
                                      QStringLiteral("Parâmetros do Critério de Vento"));
    v->addWidget(btn_checkbox_vento);
    v->addWidget(btn_vento_parametros);
    dialog_vento = new WeatherDialog(ctx_.platform(), this);
    connect(btn_vento_parametros, &QPushButton::clicked, this, &ImoPanel::btn_vento_parametrosClick);
}

void ImoPanel::setChart(ChartArea* chart, std::function<bool()> gzShown) {
    chart_ = chart;
    gzShown_ = std::move(gzShown);
    // The sweep's GZ curve is charted over the reference lines of the
    // criteria typed in the panel, as the report draws it.
    chart_->plot()->setReferences([this]() -> ChartReferences {
        if (chart_->data().colunaPlot != 1 || !gzShown_()) return {};
        const auto field = [](const QLineEdit* e) { return imoField(e->text().toStdString()); };
        const auto de = field(edit_cr3_de), ate = field(edit_cr3_ate), gz = field(edit_cr4_valor);
        if (!de || !ate || !gz) return {};
        ImoInputs in;
        in.cr3De = *de;
        in.cr3Ate = *ate;
        in.cr4Valor = *gz;
        return gzReferenceLines(in);
    });
}

void ImoPanel::btn_vento_parametrosClick() {
    dialog_vento->load(dialog_vento->inputs());
    dialog_vento->open();
}

QStringList ImoPanel::weatherSection() {
    weatherLevels_.reset();
    ChartPlot* plot = chart_->plot();
    // The levers belong on the chart only while it shows the GZ of the sweep
    // this report was written for.
    plot->setLevels([this]() -> std::vector<ChartLevel> {
        const ChartState& ch = chart_->data();
        if (!weatherLevels_ || txtbox->toPlainText().isEmpty() || ch.colunaPlot != 1 || !gzShown_())
            return {};
        return {{weatherLevels_->first, QStringLiteral("lw1")}, {weatherLevels_->second, QStringLiteral("lw2")}};
    });
    QStringList lines;
    weatherRows_.clear();
    if (btn_checkbox_vento->isChecked()) {
        WeatherInputs in = dialog_vento->inputs();
        in.step = std::min(1.0, ctx_.state().sweep.Passo);
        // The openings' downflooding angle, unless one is typed.
        if (const Downflooding& d = ctx_.downflooding(); !in.phif && d.angle && *d.angle > 0.0) in.phif = *d.angle;
        BusyState busy({panel_IMO}, true);
        const WeatherResult r = weatherCriterion(ctx_.state(), in);
        // The chart shows the sweep as it ran: a wind toward negative angles
        // (a list to that side) heels with the levers' sign changed.
        const double toward = r.side == ListSide::negative ? -1.0 : 1.0;
        if (r.evaluated || r.lw1 != 0.0) weatherLevels_ = std::pair{toward * r.lw1, toward * r.lw2};
        for (const std::string& l : weatherReport(r)) lines << QString::fromStdString(l);
        weatherRows_ = weatherCriteriaRows(r);
    }
    chart_->repaintPlot();
    return lines;
}

}  // namespace tavrels::gui
