#pragma once
// The logo panel at the foot of the input column: the program's crest on a
// light grey plate.
#include <QFrame>

namespace tavrels::gui {

class Crest : public QFrame {
public:
    explicit Crest(QWidget* parent);
    QSize sizeHint() const override { return {230, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavrels::gui
