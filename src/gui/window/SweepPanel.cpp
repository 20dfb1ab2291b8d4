/*
 * Builds the heel sweep's controls and nothing else: a group box holding the start angle, end
 * angle, step and interval edits under their captions, with the start button below them, then,
 * outside that box, a row with the stop button and a progress bar stretched beside it, and the
 * sweep's timer. Every control is created here in its idle state, so the panel opens with the box
 * disabled and the stop button unusable. The timer is created with its interval, but it is neither
 * started nor connected in this file.
 */
#include "window/SweepPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "window/WindowContext.h"
#include "kit/busy.h"
#include "kit/widgets.h"

namespace tavrels::gui {

SweepPanel::SweepPanel(WindowContext& context, QWidget* parent) : QWidget(parent), ctx_(context) {
    setObjectName(QStringLiteral("layout_rotate"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    panel_rotate = makePanel(this, "panel_rotate", QStringLiteral("Análise a Grandes Ângulos"));
    auto* g = new QGridLayout(panel_rotate);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(3);
    edit_De = makeEdit(panel_rotate, "edit_De", QStringLiteral("0"), QStringLiteral("De"));
    edit_Ate = makeEdit(panel_rotate, "edit_Ate", QStringLiteral("180"), QStringLiteral("Até"));
    edit_Passo = makeEdit(panel_rotate, "edit_Passo", QStringLiteral("5"), QStringLiteral("Passo"));
    edit_timer = makeEdit(panel_rotate, "edit_timer", QStringLiteral("1"), QStringLiteral("Tempo [ms]"));
    g->addWidget(makeCaption(panel_rotate, QStringLiteral("De"), edit_De), 0, 0);
    g->addWidget(makeCaption(panel_rotate, QStringLiteral("Até"), edit_Ate), 0, 1);
    g->addWidget(makeCaption(panel_rotate, QStringLiteral("Passo"), edit_Passo), 0, 2);
    g->addWidget(edit_De, 1, 0);
    g->addWidget(edit_Ate, 1, 1);
    g->addWidget(edit_Passo, 1, 2);
    g->addWidget(makeCaption(panel_rotate, QStringLiteral("Tempo"), edit_timer), 2, 0);
    g->addWidget(edit_timer, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("ms"), panel_rotate), 2, 2);
    btn_rotate = makeButton(panel_rotate, "btn_rotate", QStringLiteral("Iniciar"),
                            QStringLiteral("Iniciar Análise a Grandes Ângulos"));
    g->addWidget(btn_rotate, 3, 0, 1, 3);
    outer->addWidget(panel_rotate);

    btn_rotate_stop =
        makeButton(this, "btn_rotate_stop", QStringLiteral("Parar"), QStringLiteral("Parar Análise a Grandes Ângulos"));
    // The stop button begins unusable because no sweep is running yet; it lies outside the group
    // box, so disabling the box alone would not dim it.
    setUsable(btn_rotate_stop, false);
    progress_rotate = new QProgressBar(this);
    progress_rotate->setObjectName(QStringLiteral("progress_rotate"));
    progress_rotate->setAccessibleName(QStringLiteral("Progresso da Análise a Grandes Ângulos"));
    progress_rotate->setTextVisible(false);
    // Capping the bar at the button's hinted height keeps the stop row as tall as the button
    // instead of letting the bar stretch it.
    progress_rotate->setMaximumHeight(btn_rotate_stop->sizeHint().height());
    auto* stopRow = new QHBoxLayout;
    stopRow->addWidget(btn_rotate_stop);
    stopRow->addWidget(progress_rotate, 1);
    outer->addLayout(stopRow);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // This 1 ms interval matches the "1" the interval edit starts with.
    Timer1->setInterval(1);

    // With the box disabled, the edits and "Iniciar" stay unusable until it is enabled again.
    panel_rotate->setEnabled(false);
}

// These are the same four texts the constructor puts in the edits. Only the texts are reset here;
// the timer keeps whatever interval it was last given.
void SweepPanel::setDefaultTexts() {
    edit_De->setText(QStringLiteral("0"));
    edit_Ate->setText(QStringLiteral("180"));
    edit_Passo->setText(QStringLiteral("5"));
    edit_timer->setText(QStringLiteral("1"));
}

}  // namespace tavrels::gui
