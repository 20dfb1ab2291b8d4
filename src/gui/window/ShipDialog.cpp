/*
 * Builds the ship identification dialog from a ShipIdentification and reads it back. The
 * constructor puts each of the twelve fields into its own line edit, in a form where the three
 * who/when pairs share a row. OK and Cancelar are wired to accept and reject. The record passed in
 * is only read. ship() builds a new record from the edits whenever it is called.
 */
#include "window/ShipDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/widgets.h"

namespace tavrels::gui {

namespace {

// Two overloads. One turns a stored field into edit text. The other reads an edit back with its
// leading and trailing whitespace removed, so "  Nome " is kept as "Nome".
QString text(const std::string& s) { return QString::fromStdString(s); }
std::string text(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

}  // namespace

ShipDialog::ShipDialog(const ShipIdentification& ship, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlg_navio"));
    setWindowTitle(QStringLiteral("Navio - Identificação"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each edit gets its object name, starting text and caption through makeEdit, plus a 120-pixel
    // minimum width so that short or empty fields stay wide enough to click and read.
    const auto edit = [this](const char* name, const std::string& value, const QString& caption) {
        QLineEdit* e = makeEdit(this, name, text(value), caption);
        e->setMinimumWidth(120);
        return e;
    };
    edit_navio_nome = edit("edit_navio_nome", ship.name, QStringLiteral("Nome do navio"));
    edit_navio_imo = edit("edit_navio_imo", ship.imoNumber, QStringLiteral("Número IMO"));
    edit_navio_armador = edit("edit_navio_armador", ship.owner, QStringLiteral("Armador"));
    edit_navio_estaleiro = edit("edit_navio_estaleiro", ship.builder, QStringLiteral("Estaleiro/Projetista"));
    edit_navio_documento = edit("edit_navio_documento", ship.document, QStringLiteral("Documento"));
    edit_navio_revisao = edit("edit_navio_revisao", ship.revision, QStringLiteral("Revisão"));
    edit_navio_preparado_por = edit("edit_navio_preparado_por", ship.preparedBy, QStringLiteral("Preparado por"));
    edit_navio_preparado_em = edit("edit_navio_preparado_em", ship.preparedOn, QStringLiteral("Preparado em"));
    edit_navio_verificado_por = edit("edit_navio_verificado_por", ship.checkedBy, QStringLiteral("Verificado por"));
    edit_navio_verificado_em = edit("edit_navio_verificado_em", ship.checkedOn, QStringLiteral("Verificado em"));
    edit_navio_aprovado_por = edit("edit_navio_aprovado_por", ship.approvedBy, QStringLiteral("Aprovado por"));
    edit_navio_aprovado_em = edit("edit_navio_aprovado_em", ship.approvedOn, QStringLiteral("Aprovado em"));
    form->addRow(QStringLiteral("Nome do navio:"), edit_navio_nome);
    form->addRow(QStringLiteral("Número IMO:"), edit_navio_imo);
    form->addRow(QStringLiteral("Armador:"), edit_navio_armador);
    form->addRow(QStringLiteral("Estaleiro/Projetista:"), edit_navio_estaleiro);
    form->addRow(QStringLiteral("Documento:"), edit_navio_documento);
    form->addRow(QStringLiteral("Revisão:"), edit_navio_revisao);
    // Who and when side by side: "Preparado por" [nome] "em" [data].
    const auto pair = [this, form](const QString& caption, QLineEdit* by, QLineEdit* on) {
        auto* row = new QHBoxLayout;
        // Stretch factors 2 and 1 share the row's spare width two to one between the name edit and
        // the date edit.
        row->addWidget(by, 2);
        auto* em = new QLabel(QStringLiteral("em"), this);
        // The buddy ties the "em" label to the date edit it names, for accessibility.
        em->setBuddy(on);
        row->addWidget(em);
        // The placeholder only hints at the format. Nothing here checks the date, and ship()
        // returns whatever text was typed.
        on->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        row->addWidget(on, 1);
        form->addRow(caption, row);
    };
    pair(QStringLiteral("Preparado por:"), edit_navio_preparado_por, edit_navio_preparado_em);
    pair(QStringLiteral("Verificado por:"), edit_navio_verificado_por, edit_navio_verificado_em);
    pair(QStringLiteral("Aprovado por:"), edit_navio_aprovado_por, edit_navio_aprovado_em);
    v->addLayout(form);

    btn_navio_ok = makeButton(this, "btn_navio_ok", QStringLiteral("OK"));
    btn_navio_cancelar = makeButton(this, "btn_navio_cancelar", QStringLiteral("Cancelar"));
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(btn_navio_ok);
    end->addWidget(btn_navio_cancelar);
    v->addLayout(end);
    // As the default button, OK is triggered by Enter in any of the edits, so Enter accepts the
    // dialog.
    btn_navio_ok->setDefault(true);
    connect(btn_navio_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_navio_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Tab walks the fields as they read, top to bottom and left to right.
    QWidget* order[] = {edit_navio_nome,          edit_navio_imo,           edit_navio_armador,
                        edit_navio_estaleiro,     edit_navio_documento,     edit_navio_revisao,
                        edit_navio_preparado_por, edit_navio_preparado_em,  edit_navio_verificado_por,
                        edit_navio_verificado_em, edit_navio_aprovado_por,  edit_navio_aprovado_em,
                        btn_navio_ok,             btn_navio_cancelar};
    // Starts at 1 so that each pass links the previous widget to the current one. The 14 widgets
    // give 13 links, from the name down to Cancelar.
    for (std::size_t k = 1; k < std::size(order); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    edit_navio_nome->setFocus();
}

// Reads the edits at the moment of the call and does not look at whether the dialog was accepted.
// Each field is trimmed, so a field holding only spaces comes back empty.
ShipIdentification ShipDialog::ship() const {
    ShipIdentification s;
    s.name = text(edit_navio_nome);
    s.imoNumber = text(edit_navio_imo);
    s.owner = text(edit_navio_armador);
    s.builder = text(edit_navio_estaleiro);
    s.document = text(edit_navio_documento);
    s.revision = text(edit_navio_revisao);
    s.preparedBy = text(edit_navio_preparado_por);
    s.preparedOn = text(edit_navio_preparado_em);
    s.checkedBy = text(edit_navio_verificado_por);
    s.checkedOn = text(edit_navio_verificado_em);
    s.approvedBy = text(edit_navio_aprovado_por);
    s.approvedOn = text(edit_navio_aprovado_em);
    return s;
}

}  // namespace tavrels::gui
