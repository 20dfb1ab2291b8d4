// The IMO panel's handlers: the pair of mode boxes and "Analisar", which
// checks the last sweep's GZ curve and writes the core's report in the memo.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "window/ImoPanel.h"
#include "window/WindowContext.h"
#include "kit/caption.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "kit/busy.h"
#include "stability/imo.h"
#include "stability/list_side.h"
#include "window/WeatherDialog.h"

namespace tavrels::gui {

namespace {

// The openings' downflooding angle bounds the areas that end beyond it
// (criteria 2 and 3: to 40º or to it when less), as the batch tool bounds
// them; a φf typed in the weather criterion's parameters wins.
void boundByDownflooding(ImoInputs& in, const Downflooding& d, const WeatherInputs& typed) {
    if (!d.angle || !(*d.angle > 0.0) || typed.phif) return;
    const double phif = *d.angle;
    for (auto [de, ate] : {std::pair{&in.cr2De, &in.cr2Ate}, std::pair{&in.cr3De, &in.cr3Ate}})
        if (ate->value > phif) {
            // An area that starts at or beyond φf has no range left: it ends where it starts, and fails.
            const QByteArray text = formatNumber(phif, 2).toUtf8();
            const auto f = imoField(std::string_view(text.constData(), std::size_t(text.size())));
            *ate = phif <= de->value || !f ? *de : *f;
        }
}

// The unchecked box of the pair: light grey would vanish on the light panel
// (1.3:1); this grey keeps 3.2:1 and matches its partner's unchecked grey.
constexpr QRgb kTextLightGrey = kTextGrey;

void setBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

}  // namespace

void ImoPanel::btn_checkbox_IMO_persChange(bool checked) { btn_checkbox_IMO_original->setChecked(!checked); }

void ImoPanel::btn_checkbox_IMO_originalChange(bool checked) {
    if (!checked) {
        setTextColor(btn_checkbox_IMO_original, kTextGrey);
        setBold(btn_checkbox_IMO_original, false);
        setTextColor(btn_checkbox_IMO_pers, kTextBlack);
        setBold(btn_checkbox_IMO_pers, true);
        panel_IMO_pers->setEnabled(true);
        btn_checkbox_IMO_pers->setChecked(true);
        return;
    }
    setTextColor(btn_checkbox_IMO_original, kTextBlack);
    setBold(btn_checkbox_IMO_original, true);
    setTextColor(btn_checkbox_IMO_pers, kTextLightGrey);
    setBold(btn_checkbox_IMO_pers, false);
    panel_IMO_pers->setEnabled(false);
    btn_checkbox_IMO_pers->setChecked(false);
    const QList<QLineEdit*> edits = criterionEdits();
    for (std::size_t i = 0; i < kImoFields.size(); ++i)
        edits[int(i)]->setText(QString::fromUtf8(kImoFields[i].defaultText));
}

ImoInputs ImoPanel::readCriteria() const {
    ImoInputs in;
    const QList<QLineEdit*> edits = criterionEdits();
    for (std::size_t i = 0; i < kImoFields.size(); ++i) {
        const QByteArray text = edits[int(i)]->text().toUtf8();
        const auto f = imoField(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (!f) throw NotANumber{edits[int(i)]->text()};
        in.*kImoFields[i].field = *f;
    }
    return in;
}

void ImoPanel::btn_IMOClick() {
    txtbox->clear();
    ImoInputs in;
    try {
        in = readCriteria();
    } catch (const NotANumber& e) {
        ctx_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return;
    }
    boundByDownflooding(in, ctx_.downflooding(), dialog_vento->inputs());
    const AnalysisState& s = ctx_.state();
    // Judged toward the side of a list: a list to negative angles sweeps its
    // mirror image (the table keeps the sweep as it ran).
    JudgedCurve judged;
    if (listSide(s) == ListSide::negative) {
        BusyState busy({panel_IMO}, true);
        judged = judgedCurve(s);
    } else {
        judged = judgedCurve(s);
    }
    ImoResult r = evaluateImo(judged.angles, judged.arms, s.cond.GMt, in);
    if (!r.ok) {
        ctx_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(r.message));
        return;
    }
    addListLine(r.report, s);
    QStringList lines;
    for (const std::string& l : r.report) lines << QString::fromStdString(l);
    lines << weatherSection();
    txtbox->setPlainText(lines.join(QLatin1Char('\n')));
    std::vector<CriterionRow> rows = imoCriteriaRows(r, in);
    rows.insert(rows.end(), weatherRows_.begin(), weatherRows_.end());
    showCriteria(rows);
    ctx_.platform().message(captionText(), QString::fromUtf8(kMsgImoDone));
}

void ImoPanel::showCriteria(const std::vector<CriterionRow>& rows) {
    QTableWidget* g = StringGrid_Criterios;
    g->setRowCount(int(rows.size()));
    // Pass and fail told by the word and by its colour (dark green, dark red:
    // both above 4.5:1 on white).
    const QColor passed(0x00, 0x64, 0x00), failed(0xb0, 0x00, 0x00);
    for (int r = 0; r < int(rows.size()); ++r) {
        const CriterionRow& row = rows[std::size_t(r)];
        const QString cells[] = {QString::fromStdString(row.criterion), QString::fromStdString(row.required),
                                 QString::fromStdString(row.obtained), QString::fromUtf8(row.verdict())};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 3) {
                item->setForeground(row.pass ? passed : failed);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            g->setItem(r, c, item);
        }
    }
}

}  // namespace tavrels::gui
