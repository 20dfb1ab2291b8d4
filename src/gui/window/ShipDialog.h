#pragma once
// "Navio...": the ship's identification the booklet's cover shows (name, IMO
// number, owner, yard or designer, document and revision, who prepared,
// checked and approved it and when). "OK" (Enter) keeps it, "Cancelar"
// (Escape) leaves it as it was.
#include <QDialog>

#include "app/project.h"

class QLineEdit;
class QPushButton;

namespace tavrels::gui {

class ShipDialog : public QDialog {
    Q_OBJECT
public:
    ShipDialog(const ShipIdentification& ship, QWidget* parent);
    // The fields as typed.
    ShipIdentification ship() const;

    QLineEdit* edit_navio_nome;
    QLineEdit* edit_navio_imo;
    QLineEdit* edit_navio_armador;
    QLineEdit* edit_navio_estaleiro;
    QLineEdit* edit_navio_documento;
    QLineEdit* edit_navio_revisao;
    QLineEdit* edit_navio_preparado_por;
    QLineEdit* edit_navio_preparado_em;
    QLineEdit* edit_navio_verificado_por;
    QLineEdit* edit_navio_verificado_em;
    QLineEdit* edit_navio_aprovado_por;
    QLineEdit* edit_navio_aprovado_em;
    QPushButton* btn_navio_ok;
    QPushButton* btn_navio_cancelar;
};

}  // namespace tavrels::gui
