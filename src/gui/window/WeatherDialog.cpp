/*
 * Builds the weather criterion's parameter dialog and moves values between its widgets and a
 * WeatherInputs. load() writes a set of inputs into the fields as short numbers. read() parses
 * every field back in a fixed order, stops at the first one that does not read, shows its message
 * in an "ERRO" box through the platform layer and returns nothing. "OK" keeps only a successful
 * read in inputs_ and accepts; otherwise the dialog stays open. Two buttons add and remove rows of
 * the windage table.
 */
#include "window/WeatherDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/numbers.h"
#include "kit/platform.h"
#include "kit/widgets.h"

namespace tavrels::gui {

namespace {

// A number as the user would type it: a decimal comma, no trailing zeros.
QString shortNumber(double v) {
    // Trailing zeros are cut only when there is a decimal comma, so a whole number such as "500"
    // keeps its zeros instead of becoming "5". With four decimals, "2,5000" becomes "2,5" and
    // "3,0000" becomes "3" once the bare comma goes too.
    QString s = formatNumber(v, 4);
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char(','))) s.chop(1);
    }
    return s;
}

// A cell never given an item reads as an empty string, and surrounding spaces are trimmed away
// before the text is parsed.
QString text(const QTableWidget* t, int r, int c) {
    const QTableWidgetItem* item = t->item(r, c);
    return item ? item->text().trimmed() : QString();
}

}  // namespace

WeatherDialog::WeatherDialog(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName(QStringLiteral("dialog_vento"));
    setWindowTitle(QStringLiteral("Critério de Vento - Parâmetros"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edit_vento_P = makeEdit(this, "edit_vento_P", QStringLiteral("504"), QStringLiteral("Pressão do vento P [Pa]"));
    form->addRow(QStringLiteral("Pressão do vento P [Pa]"), edit_vento_P);
    v->addLayout(form);

    v->addWidget(new QLabel(QStringLiteral("Áreas laterais acima da linha d'água (além do casco):"), this));
    StringGrid_Vento = new QTableWidget(0, 3, this);
    StringGrid_Vento->setObjectName(QStringLiteral("StringGrid_Vento"));
    StringGrid_Vento->setAccessibleName(QStringLiteral("Áreas laterais"));
    StringGrid_Vento->setHorizontalHeaderLabels(
        {QStringLiteral("Nome"), QStringLiteral("Área [m²]"), QStringLiteral("Altura do Centro [m]")});
    StringGrid_Vento->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The three stretched columns share the width: each must hold the longest header.
    QHeaderView* head = StringGrid_Vento->horizontalHeader();
    // The widest header hint is taken for all three columns because stretched sections share the
    // width equally.
    int widest = 0;
    for (int c = 0; c < StringGrid_Vento->columnCount(); ++c) widest = std::max(widest, head->sectionSizeHint(c));
    // Three widest headers plus the row-number header, the frame on both sides and room for a
    // vertical scroll bar; the minimum is never below 380 px wide and is 120 px tall.
    const int needed = 3 * widest + StringGrid_Vento->verticalHeader()->sizeHint().width() +
                       2 * StringGrid_Vento->frameWidth() +
                       StringGrid_Vento->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, StringGrid_Vento);
    StringGrid_Vento->setMinimumSize(std::max(380, needed), 120);
    // One Tab stop: the arrow keys walk its cells, Tab leaves it.
    StringGrid_Vento->setTabKeyNavigation(false);
    v->addWidget(StringGrid_Vento);
    btn_vento_adicionar = makeButton(this, "btn_vento_adicionar", QStringLiteral("Adicionar"));
    btn_vento_remover = makeButton(this, "btn_vento_remover", QStringLiteral("Remover"));
    auto* rows = new QHBoxLayout;
    rows->addWidget(btn_vento_adicionar);
    rows->addWidget(btn_vento_remover);
    rows->addStretch(1);
    v->addLayout(rows);

    auto* more = new QFormLayout;
    edit_vento_Ak = makeEdit(this, "edit_vento_Ak", QStringLiteral("0"), QStringLiteral("Área das bolinas Ak [m²]"));
    more->addRow(QStringLiteral("Área das bolinas Ak [m²]"), edit_vento_Ak);
    edit_vento_phif = makeEdit(this, "edit_vento_phif", QString(), QStringLiteral("Ângulo de alagamento φf [º]"));
    edit_vento_phif->setPlaceholderText(QStringLiteral("nenhum"));
    more->addRow(QStringLiteral("Ângulo de alagamento φf [º]"), edit_vento_phif);
    v->addLayout(more);
    btn_checkbox_vento_quina = makeCheck(this, "btn_checkbox_vento_quina", QStringLiteral("Bojo em quina"));
    btn_checkbox_vento_meio_calado =
        makeCheck(this, "btn_checkbox_vento_meio_calado", QStringLiteral("Z até a metade do calado"));
    v->addWidget(btn_checkbox_vento_quina);
    v->addWidget(btn_checkbox_vento_meio_calado);

    btn_vento_ok = makeButton(this, "btn_vento_ok", QStringLiteral("OK"));
    btn_vento_cancelar = makeButton(this, "btn_vento_cancelar", QStringLiteral("Cancelar"));
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(btn_vento_ok);
    end->addWidget(btn_vento_cancelar);
    v->addLayout(end);

    connect(btn_vento_adicionar, &QPushButton::clicked, this, [this] {
        // The new row goes at the end and is named from its position: with two rows, it is
        // "Elemento 3". Area and height start as "0" so that read() can parse them as they are.
        const int r = StringGrid_Vento->rowCount();
        StringGrid_Vento->insertRow(r);
        StringGrid_Vento->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Elemento %1").arg(r + 1)));
        StringGrid_Vento->setItem(r, 1, new QTableWidgetItem(QStringLiteral("0")));
        StringGrid_Vento->setItem(r, 2, new QTableWidgetItem(QStringLiteral("0")));
    });
    connect(btn_vento_remover, &QPushButton::clicked, this, [this] {
        // Removes the current row or, when no row is current (-1), the last one. On an empty table
        // r is -1 and nothing is removed.
        const int r = StringGrid_Vento->currentRow() >= 0 ? StringGrid_Vento->currentRow()
                                                          : StringGrid_Vento->rowCount() - 1;
        if (r >= 0) StringGrid_Vento->removeRow(r);
    });
    // Cancel only rejects, so inputs_ keeps what "OK" last stored.
    connect(btn_vento_ok, &QPushButton::clicked, this, &WeatherDialog::btn_vento_okClick);
    connect(btn_vento_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Being the default button, OK is also pressed by Enter.
    btn_vento_ok->setDefault(true);
}

void WeatherDialog::load(const WeatherInputs& in) {
    edit_vento_P->setText(shortNumber(in.P));
    // Clears the old rows before the table is refilled from `in`.
    StringGrid_Vento->setRowCount(0);
    for (const WindageElement& e : in.windage) {
        const int r = StringGrid_Vento->rowCount();
        StringGrid_Vento->insertRow(r);
        StringGrid_Vento->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(e.name)));
        StringGrid_Vento->setItem(r, 1, new QTableWidgetItem(shortNumber(e.area)));
        StringGrid_Vento->setItem(r, 2, new QTableWidgetItem(shortNumber(e.height)));
    }
    edit_vento_Ak->setText(shortNumber(in.Ak));
    // Without a downflooding angle the field is left empty, so its "nenhum" placeholder shows.
    edit_vento_phif->setText(in.phif ? shortNumber(*in.phif) : QString());
    btn_checkbox_vento_quina->setChecked(in.sharpBilge);
    btn_checkbox_vento_meio_calado->setChecked(in.zHalfDraft);
}

std::optional<WeatherInputs> WeatherDialog::read() {
    // Shows the message and yields std::nullopt, which converts to the empty optional that read()
    // returns.
    const auto refuse = [&](const QString& message) {
        platform_.message(QStringLiteral("ERRO"), message);
        return std::nullopt;
    };
    WeatherInputs in;
    // Writes `out` only on a successful parse and reports whether it parsed.
    const auto number = [&](const QString& t, double& out) {
        const auto v = parseNumber(t);
        if (v) out = *v;
        return v.has_value();
    };
    // Checks run in order: P, then each row's area and height, then Ak, then φf. Only the first
    // failure is reported, quoting its text.
    if (!number(edit_vento_P->text(), in.P)) return refuse(notANumberMessage(edit_vento_P->text()));
    for (int r = 0; r < StringGrid_Vento->rowCount(); ++r) {
        WindageElement e;
        e.name = text(StringGrid_Vento, r, 0).toStdString();
        if (!number(text(StringGrid_Vento, r, 1), e.area)) return refuse(notANumberMessage(text(StringGrid_Vento, r, 1)));
        if (!number(text(StringGrid_Vento, r, 2), e.height))
            return refuse(notANumberMessage(text(StringGrid_Vento, r, 2)));
        in.windage.push_back(std::move(e));
    }
    if (!number(edit_vento_Ak->text(), in.Ak)) return refuse(notANumberMessage(edit_vento_Ak->text()));
    // A φf field that is blank or holds only spaces means no angle: in.phif stays unset. Any other
    // text must parse.
    if (!edit_vento_phif->text().trimmed().isEmpty()) {
        double phif = 0.0;
        if (!number(edit_vento_phif->text(), phif)) return refuse(notANumberMessage(edit_vento_phif->text()));
        in.phif = phif;
    }
    in.sharpBilge = btn_checkbox_vento_quina->isChecked();
    in.zHalfDraft = btn_checkbox_vento_meio_calado->isChecked();
    // Once every field reads, the set as a whole is checked. A non-empty message refuses it and is
    // shown as it is.
    if (const std::string m = checkWeatherInputs(in); !m.empty()) return refuse(QString::fromStdString(m));
    return in;
}

void WeatherDialog::btn_vento_okClick() {
    if (auto in = read()) {
        // inputs_ is replaced only after a complete read; a refused read leaves the stored
        // parameters as they were.
        inputs_ = std::move(*in);
        accept();
    }
}

}  // namespace tavrels::gui
