#pragma once
// The one way this program replaces a file (projects, exports, reports): the
// bytes go to a new temporary file in the target's folder, reach the disk,
// and only then take the target's name in one rename. A failure at any step
// leaves the old file byte for byte as it was and nothing else behind.
//
// The temporary file has no name while it is written where the system allows
// (Linux), and otherwise a name of its own created exclusively: a link left
// in the folder under any name is never followed. The new file keeps the
// old one's permissions (and owner, where allowed); a target that is a link
// to a file replaces that file and the link stays. A target that exists and
// is not a regular file (a folder, a device such as /dev/null, a pipe) is
// refused: replacing it would not be writing a file.
#include <string>
#include <string_view>

namespace tavrels {

// Returns the reason of a failure in the program's words ("disco cheio",
// "permissão negada", ...), empty on success.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

// The reason for a system error number, as writeFileAtomically gives it.
std::string fileErrorReason(int err);

// "Não foi possível salvar o arquivo "PATH": REASON"
std::string saveFailedText(const std::string& path, const std::string& reason);

}  // namespace tavrels
