/*
 * Keeps the damage button in step with the ship and manages the single damage window. update runs
 * on every state or spaces change. It shows the button only when there are compartments, and makes
 * it usable only when a condition is applied past the Empty and HullLoaded stages and no sweep
 * runs. It closes the window when either requirement is lost. btn_avariasClick creates the window
 * on first use and relays its caseShown to the hull viewer. closeDialog, which also runs on a
 * proposed draft range and when the main window closes, clears the viewer's case and deletes the
 * window.
 */
#include "window/DamageLauncher.h"

#include <QPushButton>

#include "app/stage.h"
#include "gl/HullViewport.h"
#include "kit/busy.h"
#include "window/DamageDialog.h"
#include "window/ViewportPanel.h"
#include "window/WindowParts.h"

namespace tavrels::gui {

// Parented to the main window and given a name, so damageLauncher can find it as a direct child.
DamageLauncher::DamageLauncher(const WindowParts& main, QPushButton* button)
    : QObject(main.window()), main_(main), button_(button) {
    setObjectName(QStringLiteral("damage_launcher"));
    connect(button_, &QPushButton::clicked, this, &DamageLauncher::btn_avariasClick);
    connect(&main_.context(), &WindowContext::stateChanged, this, &DamageLauncher::update);
    connect(&main_.context(), &WindowContext::spacesChanged, this, &DamageLauncher::update);
    connect(&main_.context(), &WindowContext::draftRangeProposed, this, &DamageLauncher::closeDialog);
    connect(&main_.context(), &WindowContext::closing, this, &DamageLauncher::closeDialog);
    update();
}

DamageDialog* DamageLauncher::dialog() const { return dialog_.data(); }

void DamageLauncher::update() {
    const bool spaces = !main_.context().spaces().compartments.empty();
    const Stage stage = stageOf(main_.state());
    const bool applied = main_.state().cond.applied && stage != Stage::Empty && stage != Stage::HullLoaded;
    // Without compartments the panel looks as it always did.
    button_->setVisible(spaces);
    setUsable(button_, spaces && applied && stage != Stage::Sweeping);
    if (!spaces || !applied) closeDialog();
}

void DamageLauncher::closeDialog() {
    // Its destructor cancels a run and waits for it.
    if (dialog_) {
        // The viewer's case is cleared before the window goes; QPointer makes dialog_ null once
        // the window is deleted.
        showCase(nullptr);
        delete dialog_.data();
    }
}

void DamageLauncher::showCase(const DamageResult* result) {
    // Does nothing when there is no viewport panel or it has no hull viewer.
    if (HullViewport* v = main_.viewportPanel() ? main_.viewportPanel()->hullViewer() : nullptr) v->showDamage(result);
}

void DamageLauncher::btn_avariasClick() {
    if (!main_.state().cond.applied || main_.context().spaces().compartments.empty()) return;
    if (!dialog_) {
        dialog_ = new DamageDialog(main_.context(), main_.window());
        connect(dialog_, &DamageDialog::caseShown, this, &DamageLauncher::showCase);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

DamageLauncher* damageLauncher(const QObject& main) {
    return main.findChild<DamageLauncher*>(QStringLiteral("damage_launcher"), Qt::FindDirectChildrenOnly);
}

}  // namespace tavrels::gui
