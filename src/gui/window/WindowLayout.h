#pragma once
// Places the window's areas on every resize: the input column, the viewer
// over the result tables with a drag handle between them, and the analysis
// mode's two areas over those. Measures at start what the panels' texts need
// (large fonts widen the column and heighten the tables), and keeps the
// window's size, position, maximized state and the handle's position in the
// settings it is given.
#include <QObject>
#include <QSize>
#include <QWidget>

#include "app/window_layout.h"

class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;
class QSettings;
class QTableWidget;

namespace tavrels::gui {

// The bar between the viewer and the tables; dragging it moves their border.
class SplitHandle : public QWidget {
    Q_OBJECT
public:
    explicit SplitHandle(QWidget* parent);

signals:
    // The handle's top, in its parent's coordinates, while it is dragged.
    void dragged(int top);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int grab_ = -1;  // where in the handle the drag started; -1: no drag
};

struct WindowAreasWidgets {
    QWidget* central;
    QWidget* column;  // panel_scrollbox
    QScrollArea* scroll;
    QWidget* viewer;
    QWidget* results;
    QWidget* analise;
    QWidget* viewport2;
    QTableWidget* particulars;  // the table whose last column stretches
    QList<QWidget*> panels;     // the column's panels, top to bottom
    int secondColumnFrom;       // the first panel of the second column when there are two
    QWidget* fillingPanel;      // the panel that takes the height the others leave
};

class WindowLayout : public QObject {
    Q_OBJECT
public:
    WindowLayout(const WindowAreasWidgets& areas, QObject* parent);

    // The size the window opens at: the start size, larger where texts need it.
    QSize startSize() const { return startSize_; }
    const WindowFrame& frame() const { return frame_; }

    // Places every area for the central widget's current size.
    void apply();

    double resultsShare() const { return share_; }
    void setResultsShare(double share);

    // The tables' columns as wide as their contents and headers (never
    // narrower than they start).
    void fitColumns(QTableWidget* grid) const;

    // Reads a saved layout into `window` (size, position, share); true when the
    // window was maximized. A missing or unfitting geometry leaves the window as it is.
    bool restore(QWidget* window, const QSettings& settings);
    void save(const QWidget* window, QSettings& settings) const;
    // Forgets the saved layout (`--reset-layout`).
    static void forget(QSettings& settings);

    SplitHandle* handle() const { return handle_; }

private:
    void measure();
    void onDragged(int top);
    // The column's panels in one column or in two side by side.
    void arrangeColumn(int columns);

    WindowAreasWidgets w_;
    SplitHandle* handle_;
    WindowFrame frame_;
    QSize startSize_;
    double share_ = kDefaultResultsShare;
    QHBoxLayout* row_;  // the two columns side by side
    QVBoxLayout* first_;
    QVBoxLayout* second_;
    int columns_ = 0;
};

}  // namespace tavrels::gui
