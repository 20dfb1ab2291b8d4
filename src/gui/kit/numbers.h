#pragma once
// Numbers as the window reads and shows them (Portuguese, Brazil): a decimal
// comma, a point accepted in its place, never a thousands separator; results
// with a fixed number of decimals and no minus sign on a zero.
#include <QString>
#include <optional>

class QLineEdit;

namespace tavrels::gui {

// A typed text that is not a number. Handlers let it end them; the window
// shows notANumberMessage(text) in an "ERRO" box.
struct NotANumber {
    QString text;
};

std::optional<double> parseNumber(const QString& text);

// Throws NotANumber with the text as typed.
double toNumber(const QString& text);
double toNumber(const QLineEdit* edit);

// "'<texto>' não é um número válido."
QString notANumberMessage(const QString& text);

// The pattern "0.0000" (decimals = 4), "0.00" (decimals = 2), with a comma.
QString formatNumber(double value, int decimals = 4);

// A typed value shown back in a table's cell: 15 significant digits, no
// trailing zeros, with the window's decimal comma.
QString numberText(double v);

// A number as an edit shows it: the shortest text that reads back as the
// same value, with the window's decimal comma.
QString editText(double v);

}  // namespace tavrels::gui
