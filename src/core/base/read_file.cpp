/*
 * Reads a file in 64 KiB chunks into a FileRead, stopping at the size limit, a refused byte or a
 * read error; a failure always comes back with empty contents.
 */
#include "base/read_file.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace tavrels {

FileRead readFileWhole(const std::string& path, std::size_t limit, bool (*byteCheck)(char)) {
    FileRead r;
    // Every failure path discards what was already read, so a failed result never carries partial
    // data.
    const auto fail = [&r](ReadFailure why) {
        r.contents.clear();
        r.failure = why;
        return std::move(r);
    };
    // C stdio rather than a stream: a read error is a return value here, where
    // the stream's buffer throws on it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    struct stat st {};
    if (!in || ::fstat(::fileno(in.get()), &st) != 0 || S_ISDIR(st.st_mode)) return fail(ReadFailure::unreadable);
    if (S_ISREG(st.st_mode)) {
        const auto size = static_cast<unsigned long long>(st.st_size);
        // With a byteCheck the size test waits for the chunk loop, so a bad byte is reported
        // before the file's size.
        if (!byteCheck && size > limit) return fail(ReadFailure::tooLarge);
        if (size <= limit) r.contents.reserve(static_cast<std::size_t>(size));
    }
    std::array<char, 1 << 16> chunk{};
    while (true) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
        if (byteCheck)
            for (std::size_t i = 0; i < got; ++i)
                if (!byteCheck(chunk[i])) return fail(ReadFailure::badByte);
        // The limit is rechecked on every chunk, which stops pipes and devices whose size fstat
        // cannot give.
        if (r.contents.size() + got > limit) return fail(ReadFailure::tooLarge);
        r.contents.append(chunk.data(), got);
        // A short read means end of file or an error; ferror below tells which.
        if (got < chunk.size()) break;
    }
    if (std::ferror(in.get())) return fail(ReadFailure::unreadable);
    return r;
}

}  // namespace tavrels
