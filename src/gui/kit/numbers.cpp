#include "kit/numbers.h"

#include <QLineEdit>

#include "base/format.h"

namespace tavrels::gui {

std::optional<double> parseNumber(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return parseUserNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

double toNumber(const QString& text) {
    if (const auto v = parseNumber(text)) return *v;
    throw NotANumber{text};
}

double toNumber(const QLineEdit* edit) { return toNumber(edit->text()); }

QString notANumberMessage(const QString& text) {
    return QStringLiteral("'%1' não é um número válido.").arg(text);
}

QString formatNumber(double value, int decimals) {
    return QString::fromStdString(formatFixed(value, decimals, ','));
}

}  // namespace tavrels::gui
