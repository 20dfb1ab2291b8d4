#pragma once
// Writing an export file so that a failure never leaves half a file behind:
// the core's one writer (base/atomic_file.h) with Qt's paths and texts.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <string>

class QFileDevice;

namespace tavrels::gui {

// Writes `bytes` as they are (UTF-8, no byte-order mark). On failure returns
// false, leaves any existing file untouched and sets `error` to the reason
// ("disco cheio" when the disk or the quota is full).
bool writeFileReplacing(const QString& path, const std::string& bytes, QString* error);
bool writeBytesReplacing(const QString& path, const QByteArray& bytes, QString* error);

// Writes all `size` bytes to the open `file` and pushes them through Qt's
// buffer and the system's cache, checking every step: a small text is only
// buffered by write(), and a full disk shows first when the buffer is flushed.
bool writeAllToDisk(QFileDevice& file, const char* data, qint64 size, QString* error);

// The "ERRO" text of a file that could not be written.
QString saveFailedMessage(const QString& path, const QString& reason);

}  // namespace tavrels::gui
