#pragma once
// The "Avarias..." button of the hull panel and the one damage window it
// opens: shown once the ship has compartments, usable while a condition is
// applied and no sweep runs. The case picked in the window is shown in the
// hull viewer (its holed compartments in red, the water at its equilibrium)
// until the window closes; "Alterar", a new hull or closing the main window
// close it.
#include <QObject>
#include <QPointer>

class QPushButton;

namespace tavrels {
struct DamageResult;
}

namespace tavrels::gui {

class WindowParts;
class DamageDialog;

class DamageLauncher : public QObject {
    Q_OBJECT
public:
    DamageLauncher(const WindowParts& main, QPushButton* button);

    // The open window, or null.
    DamageDialog* dialog() const;

public slots:
    void btn_avariasClick();

private:
    void update();
    void closeDialog();
    void showCase(const tavrels::DamageResult* result);

    const WindowParts& main_;
    QPushButton* button_;
    QPointer<DamageDialog> dialog_;
};

// The launcher of `main` (null before the window made it).
DamageLauncher* damageLauncher(const QObject& main);

}  // namespace tavrels::gui
