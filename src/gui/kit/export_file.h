#pragma once
// Writing an export file so that a failure never leaves half a file behind:
// the text goes to a temporary file in the same folder, which replaces the
// target only once everything is written.
#include <QString>
#include <string>

namespace tavrels::gui {

// Writes `bytes` as they are (UTF-8, no byte-order mark). On failure returns
// false, leaves any existing file untouched and sets `error` to the reason.
bool writeFileReplacing(const QString& path, const std::string& bytes, QString* error);

// The "ERRO" text of a file that could not be written.
QString saveFailedMessage(const QString& path, const QString& reason);

}  // namespace tavrels::gui
