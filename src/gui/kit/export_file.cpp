#include "kit/export_file.h"

#include <QDir>
#include <QSaveFile>

namespace tavrels::gui {

bool writeFileReplacing(const QString& path, const std::string& bytes, QString* error) {
    QSaveFile file(path);
    const auto fail = [&] {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) return fail();
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

QString saveFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace tavrels::gui
