#pragma once
// The ship's loading conditions in the window: "Condição:" above "Dados de
// Entrada", a combo of the conditions and "Nova", "Duplicar", "Renomear",
// "Excluir". The condition shown lives in the condition panel's controls;
// the others are kept here, each with its inputs and whether it was applied.
// Switching keeps the edited inputs of the condition left, shows the chosen
// one's and, when it was applied, applies it again through "Aplicar".
#include <QDialog>
#include <QObject>
#include <functional>
#include <vector>

#include "app/project.h"
#include "window/WindowParts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrels::gui {

// The name of a condition, asked for "Nova", "Duplicar" and "Renomear".
// "OK" (Enter) takes it when `check` finds nothing wrong with it; otherwise
// the message is shown and the dialog stays open.
class ConditionNameDialog : public QDialog {
    Q_OBJECT
public:
    ConditionNameDialog(const QString& title, const QString& initial, std::function<QString(const QString&)> check,
                        Platform& platform, QWidget* parent);
    QString name() const;

    QLineEdit* edit_condicao_nome;
    QPushButton* btn_condicao_nome_ok;
    QPushButton* btn_condicao_nome_cancelar;

private:
    std::function<QString(const QString&)> check_;
    Platform& platform_;
};

class ConditionList : public QObject {
    Q_OBJECT
public:
    ConditionList(const WindowParts& parts, QObject* parent);

    QLabel* lb_condicao;
    QComboBox* combo_condicao;
    QPushButton* btn_condicao_nova;
    QPushButton* btn_condicao_duplicar;
    QPushButton* btn_condicao_renomear;
    QPushButton* btn_condicao_excluir;

    // Every condition, the one shown as the panel has it now (and applied
    // when the state is); throws NotANumber on an edit that is not a number.
    std::vector<ProjectCondition> conditions() const;
    std::size_t current() const { return current_; }
    std::size_t count() const { return list_.size(); }
    // The list as a project brings it; the panel already shows `current`'s inputs.
    void setConditions(std::vector<ProjectCondition> list, std::size_t current);
    // A new hull: one condition named `name`, the panel's inputs.
    void startWith(const std::string& name);
    // Every condition but the one shown as one text, to tell whether
    // anything changed since the project was saved.
    QString snapshot() const;

    // The condition panel's inputs as a project keeps them (the draft shown
    // with the items too); throws NotANumber.
    ConditionInputs panelInputs() const;
    // `in` in the condition panel's controls.
    void showInputs(const ConditionInputs& in);

    // A name a condition may take (`except`: the index of the one renamed);
    // empty when it may, else why not.
    QString nameProblem(const QString& name, std::optional<std::size_t> except) const;

public slots:
    void combo_condicaoChange(int index);
    void btn_condicao_novaClick();
    void btn_condicao_duplicarClick();
    void btn_condicao_renomearClick();
    void btn_condicao_excluirClick();

signals:
    // The list, a name or the condition shown changed.
    void changed();

private:
    // The condition shown kept with its edits; false (after the message)
    // when an edit is not a number.
    bool keepShown();
    // Shows condition `k` (the one shown was kept or is gone).
    void show(std::size_t k);
    void fillCombo();
    void refreshControls();
    // The dialog for a name; `done` gets it once "OK" took it.
    void askName(const QString& title, const QString& name, std::optional<std::size_t> except,
                 std::function<void(const std::string&)> done);

    const WindowParts& w_;
    std::vector<ProjectCondition> list_;
    std::size_t current_ = 0;
};

}  // namespace tavrels::gui
