#include "window/ImoPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "window/MainWindow.h"
#include "kit/help_texts.h"
#include "kit/widgets.h"

namespace tavrels::gui {

ImoPanel::ImoPanel(MainWindow& window, QWidget* parent) : QWidget(parent), w_(window) {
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
    auto* g = new QGridLayout(panel_IMO_pers);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    g->addWidget(new QLabel(QStringLiteral("De [º]"), panel_IMO_pers), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Até [º]"), panel_IMO_pers), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Valor"), panel_IMO_pers), 0, 3);
    const auto edit = [&](const char* name, const char* text, const QString& crit, const QString& what) {
        return makeEdit(panel_IMO_pers, name, QString::fromUtf8(text), crit + QLatin1Char(' ') + what);
    };
    const QString de = QStringLiteral("De"), ate = QStringLiteral("Até"), valor = QStringLiteral("Valor"),
                  em = QStringLiteral("Em");
    const QString c1 = QStringLiteral("Crit. 1"), c2 = QStringLiteral("Crit. 2"), c3 = QStringLiteral("Crit. 3"),
                  c4 = QStringLiteral("Crit. 4"), c5 = QStringLiteral("Crit. 5"), c6 = QStringLiteral("Crit. 6");
    edit_cr1_de = edit("edit_cr1_de", "0", c1, de);
    edit_cr1_ate = edit("edit_cr1_ate", "30", c1, ate);
    edit_cr1_valor = edit("edit_cr1_valor", "0,055", c1, valor);
    edit_cr2_de = edit("edit_cr2_de", "0", c2, de);
    edit_cr2_ate = edit("edit_cr2_ate", "40", c2, ate);
    edit_cr2_valor = edit("edit_cr2_valor", "0,090", c2, valor);
    edit_cr3_de = edit("edit_cr3_de", "30", c3, de);
    edit_cr3_ate = edit("edit_cr3_ate", "40", c3, ate);
    edit_cr3_valor = edit("edit_cr3_valor", "0,030", c3, valor);
    edit_cr4_em = edit("edit_cr4_em", "30", c4, em);
    edit_cr4_valor = edit("edit_cr4_valor", "0,20", c4, valor);
    edit_cr5_valor = edit("edit_cr5_valor", "30", c5, valor);
    edit_cr6_valor = edit("edit_cr6_valor", "0,15", c6, valor);
    const auto row = [&](int r, const QString& name, QLineEdit* a, QLineEdit* b, QLineEdit* c) {
        g->addWidget(new QLabel(name, panel_IMO_pers), r, 0);
        if (a) g->addWidget(a, r, 1);
        if (b) g->addWidget(b, r, 2);
        g->addWidget(c, r, 3);
    };
    row(1, c1, edit_cr1_de, edit_cr1_ate, edit_cr1_valor);
    row(2, c2, edit_cr2_de, edit_cr2_ate, edit_cr2_valor);
    row(3, c3, edit_cr3_de, edit_cr3_ate, edit_cr3_valor);
    g->addWidget(new QLabel(QStringLiteral("Em [º]"), panel_IMO_pers), 4, 1);
    row(5, c4, edit_cr4_em, nullptr, edit_cr4_valor);
    row(6, c5, nullptr, nullptr, edit_cr5_valor);
    row(7, c6, nullptr, nullptr, edit_cr6_valor);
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
    txtbox = new QPlainTextEdit(panel_txtbox);
    txtbox->setObjectName(QStringLiteral("txtbox"));
    txtbox->setReadOnly(true);
    txtbox->setAccessibleName(panel_txtbox->title());
    txtbox->setMinimumHeight(170);
    txtbox->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // long report lines wrap: no value is cut
    t->addWidget(txtbox);
    outer->addWidget(panel_txtbox);

    connect(btn_IMO, &QPushButton::clicked, this, &ImoPanel::btn_IMOClick);
    connect(btn_checkbox_IMO_original, &QCheckBox::toggled, this, &ImoPanel::btn_checkbox_IMO_originalChange);
    connect(btn_checkbox_IMO_pers, &QCheckBox::toggled, this, &ImoPanel::btn_checkbox_IMO_persChange);
    connect(btn_speed_img_question_IMO, &QToolButton::clicked, this, &ImoPanel::btn_speed_img_question_IMOClick);
    for (QLineEdit* e : criterionEdits()) connect(e, &QLineEdit::returnPressed, this, &ImoPanel::btn_IMOClick);
    btn_checkbox_IMO_originalChange(true);  // the pair's colours and weights at start
}

QList<QLineEdit*> ImoPanel::criterionEdits() const {
    return {edit_cr1_de,  edit_cr1_ate, edit_cr1_valor, edit_cr2_de,  edit_cr2_ate,   edit_cr2_valor, edit_cr3_de,
            edit_cr3_ate, edit_cr3_valor, edit_cr4_em, edit_cr4_valor, edit_cr5_valor, edit_cr6_valor};
}

void ImoPanel::btn_speed_img_question_IMOClick() {
    w_.platform().message(help::title(help::kImo), help::text(help::kImo));
}

}  // namespace tavrels::gui
