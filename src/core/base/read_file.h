#pragma once
// The one way this program reads a whole file (offsets, STL, weight items,
// projects): in chunks up to a limit, so that a device or a pipe that never
// ends (/dev/zero) costs no more memory than the limit. The callers word the
// failures their own way.
#include <cstddef>
#include <string>

namespace tavrels {

enum class ReadFailure {
    none,
    unreadable,  // no such file, a folder, no permission, a read error
    tooLarge,    // more than `limit` bytes
    badByte,     // a byte `byteCheck` refuses
};

struct FileRead {
    std::string contents;
    ReadFailure failure = ReadFailure::none;
    bool ok() const { return failure == ReadFailure::none; }
};

// `byteCheck` (may be null) says whether a byte may stand in the file; it
// runs on each chunk as it is read, before the limit is checked, so that a
// device of invalid bytes is refused at its first one. Without it a regular
// file larger than `limit` is refused before any byte is read.
FileRead readFileWhole(const std::string& path, std::size_t limit, bool (*byteCheck)(char) = nullptr);

}  // namespace tavrels
