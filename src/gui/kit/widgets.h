#pragma once
// Small factories for the window's controls: each gets its objectName (the
// name tests and handlers use), its text, hint and accessible name.
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace tavrels::gui {

// Text colours of the check boxes that act as radio pairs.
inline constexpr QRgb kTextBlack = 0xff000000;
inline constexpr QRgb kTextGrey = 0xff808080;

// What cannot be used: grey text (4.6:1 on the light panels, 3.1:1 on
// silver) on fields and buttons greyed like the panel they lie on.
inline constexpr QColor kDisabledText{0x66, 0x66, 0x66};
inline constexpr QColor kDisabledField{0xda, 0xda, 0xda};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {});
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text, bool checked = false);
// An edit with its default text; `accessible` is what a screen reader says
// when the edit has no caption label of its own.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QString& accessible);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text);
// A caption label that names `buddy` for screen readers.
QLabel* makeCaption(QWidget* parent, const QString& text, QWidget* buddy);
QGroupBox* makePanel(QWidget* parent, const char* name, const QString& title);

enum class Picture { question, viewFront, viewProfile, viewTop, view3D };
// A picture button: it reads its hint.
QToolButton* makePictureButton(QWidget* parent, const char* name, Picture picture, const QString& hint);
QIcon pictureIcon(Picture picture);

// The check-box text colour (ARGB).
void setTextColor(QWidget* w, QRgb argb);
QRgb textColor(const QWidget* w);

// A table cell's text, trimmed (empty where the cell has no item).
QString cellText(const QTableWidget* t, int row, int column);
// Sets a table cell's text, making its item when it has none.
QTableWidgetItem* putCell(QTableWidget* t, int row, int column, const QString& text);

}  // namespace tavrels::gui
