/*
 * Converts between the window's text and doubles. Parsing hands the text's UTF-8 bytes to
 * parseUserNumber. toNumber turns a failed parse into a NotANumber exception that carries the text
 * as typed. The three formatters give fixed decimals, 15 significant digits or the shortest
 * round-trip text, each with a comma in place of the point.
 */
#include "kit/numbers.h"

#include <QLineEdit>
#include <charconv>

#include "base/format.h"

namespace tavrels::gui {

std::optional<double> parseNumber(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The string_view points into utf8, which stays alive until parseUserNumber returns.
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

QString numberText(double v) {
    QString s = QString::number(v, 'g', 15);
    // 'g' drops trailing zeros and switches to exponent form for large values: 1234.5 shows as
    // "1234,5" and 1e20 as "1e+20".
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString editText(double v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // std::to_chars reports an error only when the 64-byte buffer is too small; the text then
    // falls back to "0". For example, 0.1 gives "0.1" and then "0,1".
    QString s = ec == std::errc{} ? QString::fromLatin1(buf, int(end - buf)) : QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

}  // namespace tavrels::gui
