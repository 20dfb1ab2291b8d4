#pragma once
// "Análise a Grandes Ângulos": the heel sweep's angles and interval, its
// start and stop, and the timer that runs one heel step per tick.
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tavrels::gui {

class WindowContext;

class SweepPanel : public QWidget {
    Q_OBJECT
public:
    SweepPanel(WindowContext& context, QWidget* parent);

    // "0", "180", "5", "1": what "Alterar" and the reset put back.
    void setDefaultTexts();

    QGroupBox* panel_rotate;  // the edits and "Iniciar"; "Parar" lies outside it
    QLineEdit* edit_De;
    QLineEdit* edit_Ate;
    QLineEdit* edit_Passo;
    QLineEdit* edit_timer;
    QPushButton* btn_rotate;
    QPushButton* btn_rotate_stop;
    QProgressBar* progress_rotate;  // share of the angles done while a sweep runs
    QTimer* Timer1;

private:
    WindowContext& ctx_;
};

}  // namespace tavrels::gui
