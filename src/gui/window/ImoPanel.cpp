/*
 * Builds the IMO criteria panel. The top group holds the original/custom pair of boxes, a
 * sub-panel of thirteen criterion edits, the weather controls, and the "Analisar" and help
 * buttons. The lower group holds a results table above a read-only report. The whole top group
 * stays disabled until refresh sees the state at Stage::Swept, and the custom sub-panel stays
 * disabled until the custom box is checked. Emptying the report empties the table through the
 * textChanged connection, so the two always clear together.
 */
#include "window/ImoPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <variant>

#include "app/stage.h"
#include "window/WindowContext.h"
#include "kit/help_texts.h"
#include "kit/widgets.h"

namespace tavrels::gui {

ImoPanel::ImoPanel(WindowContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("layout_IMO"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(6);

    panel_IMO = makePanel(this, "panel_IMO", QStringLiteral("Critérios da IMO"));
    auto* v = new QVBoxLayout(panel_IMO);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    btn_checkbox_IMO_original =
        makeCheck(panel_IMO, "btn_checkbox_IMO_original", QStringLiteral("Critérios Originais"), true);
    btn_checkbox_IMO_pers = makeCheck(panel_IMO, "btn_checkbox_IMO_pers", QStringLiteral("Critérios Personalizados"));
    v->addWidget(btn_checkbox_IMO_original);
    v->addWidget(btn_checkbox_IMO_pers);

    panel_IMO_pers = new QWidget(panel_IMO);
    panel_IMO_pers->setObjectName(QStringLiteral("panel_IMO_pers"));
    auto* g = new QVBoxLayout(panel_IMO_pers);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(1);
    // Each criterion: its name, then the edits between the labels that say
    // what they hold: angles in degrees, areas in 'x'.rad and lengths in 'x',
    // 'x' being the length unit of the offsets.
    const QString unitHint = QStringLiteral("'x': a unidade de comprimento das cotas importadas");
    // Makes one criterion edit holding its default text. The criterion name and the field's
    // meaning are joined as the fourth argument. The width fits `chars` zeros plus 10 pixels: 3
    // digits for angles such as "030", 5 for values such as "0,055".
    const auto edit = [&](const char* name, const char* text, const QString& crit, const QString& what, int chars) {
        QLineEdit* e = makeEdit(panel_IMO_pers, name, QString::fromUtf8(text), crit + QLatin1Char(' ') + what);
        e->setMinimumWidth(0);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 10);
        return e;
    };
    // Adds a bold title, then one row built from the parts in order. An edit is placed as it is,
    // and a text becomes a label. Any label containing 'x' gets the unit tooltip. The trailing
    // stretch keeps the row packed to the left.
    const auto criterion = [&](const QString& name, std::initializer_list<std::variant<const char*, QLineEdit*>> parts) {
        auto* title = new QLabel(name, panel_IMO_pers);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        g->addWidget(title);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(2, 0, 0, 2);
        row->setSpacing(2);
        for (const auto& p : parts) {
            if (std::holds_alternative<QLineEdit*>(p)) {
                row->addWidget(std::get<QLineEdit*>(p));
                continue;
            }
            const QString text = QString::fromUtf8(std::get<const char*>(p));
            auto* l = new QLabel(text, panel_IMO_pers);
            if (text.contains(QLatin1String("'x'"))) l->setToolTip(unitHint);
            row->addWidget(l);
        }
        row->addStretch(1);
        g->addLayout(row);
    };
    const QString c1 = QStringLiteral("Critério 1 - Área"), c2 = QStringLiteral("Critério 2 - Área"),
                  c3 = QStringLiteral("Critério 3 - Área"), c4 = QStringLiteral("Critério 4 - GZ(theta)"),
                  c5 = QStringLiteral("Critério 5 - max(GZ)"), c6 = QStringLiteral("Critério 6 - GM Inicial");
    const QString de = QStringLiteral("De [º]"), ate = QStringLiteral("Até [º]"),
                  area = QStringLiteral("Valor ['x'.rad]"), comp = QStringLiteral("Valor ['x']");
    // These starting texts use a comma as the decimal point. The constructor's last call rewrites
    // every edit with kImoFields' default texts anyway.
    edit_cr1_de = edit("edit_cr1_de", "0", c1, de, 3);
    edit_cr1_ate = edit("edit_cr1_ate", "30", c1, ate, 3);
    edit_cr1_valor = edit("edit_cr1_valor", "0,055", c1, area, 5);
    edit_cr2_de = edit("edit_cr2_de", "0", c2, de, 3);
    edit_cr2_ate = edit("edit_cr2_ate", "40", c2, ate, 3);
    edit_cr2_valor = edit("edit_cr2_valor", "0,090", c2, area, 5);
    edit_cr3_de = edit("edit_cr3_de", "30", c3, de, 3);
    edit_cr3_ate = edit("edit_cr3_ate", "40", c3, ate, 3);
    edit_cr3_valor = edit("edit_cr3_valor", "0,030", c3, area, 5);
    edit_cr4_em = edit("edit_cr4_em", "30", c4, QStringLiteral("GZ em [º]"), 3);
    edit_cr4_valor = edit("edit_cr4_valor", "0,20", c4, comp, 5);
    edit_cr5_valor = edit("edit_cr5_valor", "30", c5, QStringLiteral("theta [º]"), 3);
    edit_cr6_valor = edit("edit_cr6_valor", "0,15", c6, comp, 5);
    // The parts are in reading order, so each row reads as a sentence, for example "De 0 Até 30 º
    // > 0,055 'x'.rad". Criterion 5 has only an angle, and criterion 6 only a length.
    criterion(c1, {"De", edit_cr1_de, "Até", edit_cr1_ate, "º", ">", edit_cr1_valor, "'x'.rad"});
    criterion(c2, {"De", edit_cr2_de, "Até", edit_cr2_ate, "º", ">", edit_cr2_valor, "'x'.rad"});
    criterion(c3, {"De", edit_cr3_de, "Até", edit_cr3_ate, "º", ">", edit_cr3_valor, "'x'.rad"});
    criterion(c4, {"GZ em", edit_cr4_em, "º", ">", edit_cr4_valor, "'x'"});
    criterion(c5, {"max(GZ) em:", "theta >", edit_cr5_valor, "º"});
    criterion(c6, {"GM Inicial >", edit_cr6_valor, "'x'"});
    v->addWidget(panel_IMO_pers);
    addWeatherControls(v);
    panel_IMO_pers->setEnabled(false);

    btn_IMO = makeButton(panel_IMO, "btn_IMO", QStringLiteral("Analisar"), QStringLiteral("Iniciar Análise a Grandes Ângulos"));
    btn_speed_img_question_IMO =
        makePictureButton(panel_IMO, "btn_speed_img_question_IMO", Picture::question, QStringLiteral("Socorro"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_IMO, 1);
    buttons->addWidget(btn_speed_img_question_IMO);
    v->addLayout(buttons);
    outer->addWidget(panel_IMO);
    panel_IMO->setEnabled(false);

    panel_txtbox = makePanel(this, "panel_txtbox", QStringLiteral("Resultados dos Critérios da IMO"));
    auto* t = new QVBoxLayout(panel_txtbox);
    t->setContentsMargins(4, 4, 4, 4);
    // The column count follows kCriteriaHeaders, so adding a header adds a column.
    StringGrid_Criterios = new QTableWidget(0, int(kCriteriaHeaders.size()), panel_txtbox);
    StringGrid_Criterios->setObjectName(QStringLiteral("StringGrid_Criterios"));
    StringGrid_Criterios->setAccessibleName(QStringLiteral("Resultados dos Critérios"));
    QStringList headers;
    for (const char* h : kCriteriaHeaders) headers << QString::fromUtf8(h);
    StringGrid_Criterios->setHorizontalHeaderLabels(headers);
    StringGrid_Criterios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Criterios->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid_Criterios->setTabKeyNavigation(false);  // one Tab stop: the arrows walk its cells
    StringGrid_Criterios->verticalHeader()->hide();
    StringGrid_Criterios->verticalHeader()->setDefaultSectionSize(StringGrid_Criterios->fontMetrics().height() + 4);
    StringGrid_Criterios->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    StringGrid_Criterios->horizontalHeader()->setStretchLastSection(true);
    // At least three rows; the report below takes what the column has beyond.
    StringGrid_Criterios->setMinimumHeight(StringGrid_Criterios->horizontalHeader()->sizeHint().height() +
                                           3 * (StringGrid_Criterios->fontMetrics().height() + 4) + 4);
    // Its height asks nothing of the column beyond those rows: it shares what
    // the column has to spare with the report.
    QSizePolicy share = StringGrid_Criterios->sizePolicy();
    // Ignored lets the table shrink to that minimum and grow only by its stretch share of 1,
    // against the report's 2.
    share.setVerticalPolicy(QSizePolicy::Ignored);
    StringGrid_Criterios->setSizePolicy(share);
    t->addWidget(StringGrid_Criterios, 1);
    txtbox = new QPlainTextEdit(panel_txtbox);
    txtbox->setObjectName(QStringLiteral("txtbox"));
    txtbox->setReadOnly(true);
    txtbox->setTabChangesFocus(true);
    txtbox->setAccessibleName(panel_txtbox->title());
    // The report never drops below 170 px, and it takes two thirds of any height left over.
    txtbox->setMinimumHeight(170);
    txtbox->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // long report lines wrap: no value is cut
    t->addWidget(txtbox, 2);
    outer->addWidget(panel_txtbox);

    // Whoever empties the report (a new sweep, "Alterar", a reset) empties the table with it.
    connect(txtbox, &QPlainTextEdit::textChanged, this, [this] {
        // Only an empty document clears the table: showCriteria({}) sets the row count to 0.
        if (txtbox->document()->isEmpty()) showCriteria({});
    });
    connect(btn_IMO, &QPushButton::clicked, this, &ImoPanel::btn_IMOClick);
    connect(btn_checkbox_IMO_original, &QCheckBox::toggled, this, &ImoPanel::btn_checkbox_IMO_originalChange);
    connect(btn_checkbox_IMO_pers, &QCheckBox::toggled, this, &ImoPanel::btn_checkbox_IMO_persChange);
    connect(btn_speed_img_question_IMO, &QToolButton::clicked, this, &ImoPanel::btn_speed_img_question_IMOClick);
    // Pressing Return in any criterion edit runs the analysis, just as the button does.
    for (QLineEdit* e : criterionEdits()) connect(e, &QLineEdit::returnPressed, this, &ImoPanel::btn_IMOClick);
    // Checking "original" styles the pair, disables the custom sub-panel, unchecks the custom box
    // and writes kImoFields' defaults into the edits.
    btn_checkbox_IMO_originalChange(true);  // the pair's colours and weights at start
}

// The order must match kImoFields. readCriteria and the reset both pair edits with fields by
// position, so moving an edit here changes which field it fills.
QList<QLineEdit*> ImoPanel::criterionEdits() const {
    return {edit_cr1_de,  edit_cr1_ate, edit_cr1_valor, edit_cr2_de,  edit_cr2_ate,   edit_cr2_valor, edit_cr3_de,
            edit_cr3_ate, edit_cr3_valor, edit_cr4_em, edit_cr4_valor, edit_cr5_valor, edit_cr6_valor};
}

// Any stage other than Swept disables the whole group, buttons included.
void ImoPanel::refresh(const AnalysisState& state) { panel_IMO->setEnabled(stageOf(state) == Stage::Swept); }

void ImoPanel::btn_speed_img_question_IMOClick() {
    ctx_.platform().message(help::title(help::kImo), help::text(help::kImo));
}

}  // namespace tavrels::gui
