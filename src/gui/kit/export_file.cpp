#include "kit/export_file.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <string_view>

#include "base/atomic_file.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavrels::gui {

namespace {

bool isDiskFull(int err) {
#ifdef EDQUOT
    if (err == EDQUOT) return true;
#endif
    return err == ENOSPC;
}

// Qt keeps the reason as a text only (and, for a write larger than its buffer,
// sometimes none at all): the errno of the failed call decides, the text of a
// full disk is recognised as well.
QString reasonOf(const QFileDevice& file, int err) {
    const QString text = file.errorString();
    if (isDiskFull(err) || text == qt_error_string(ENOSPC)) return QStringLiteral("disco cheio");
    if (err != 0 && (text.isEmpty() || file.error() == QFileDevice::NoError ||
                     text == QStringLiteral("Unknown error")))
        return qt_error_string(err);
    return text;
}

}  // namespace

bool writeAllToDisk(QFileDevice& file, const char* data, qint64 size, QString* error) {
    const auto fail = [&](int err) {
        if (error) *error = reasonOf(file, err);
        return false;
    };
    qint64 done = 0;
    while (done < size) {
        errno = 0;
        const qint64 n = file.write(data + done, size - done);
        if (n <= 0) return fail(errno);
        done += n;
    }
    errno = 0;
    if (!file.flush()) return fail(errno);
#ifdef Q_OS_UNIX
    // Some file systems (network ones, thin volumes) report a full disk only
    // when the data leaves the cache; QSaveFile's own sync ignores the result.
    errno = 0;
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
#endif
    return true;
}

namespace {

// The core's writer: no link followed, the old file's mode kept, the reason
// of a failure in the program's words.
bool replaceWith(const QString& path, const char* data, qint64 size, QString* error) {
    const std::string reason =
        writeFileAtomically(QFile::encodeName(path).toStdString(), std::string_view(data, std::size_t(size)));
    if (reason.empty()) return true;
    if (error) *error = QString::fromStdString(reason);
    return false;
}

}  // namespace

bool writeFileReplacing(const QString& path, const std::string& bytes, QString* error) {
    return replaceWith(path, bytes.data(), static_cast<qint64>(bytes.size()), error);
}

bool writeBytesReplacing(const QString& path, const QByteArray& bytes, QString* error) {
    return replaceWith(path, bytes.constData(), bytes.size(), error);
}

QString saveFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace tavrels::gui
