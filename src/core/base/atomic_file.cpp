#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

namespace tavrels {

namespace {

// Closes on every path; close() errors matter only where checked explicitly.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other save of this process or another one picks at the same time.
std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    std::mt19937 gen(seed ^ (static_cast<unsigned>(::getpid()) << 16) ^ counter.fetch_add(1));
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s(8, 'x');
    for (char& c : s) c = kChars[gen() % (sizeof kChars - 1)];
    return s;
}

std::string temporaryName(const std::string& folder, const std::string& base) {
    return folder + "/." + base + "." + uniqueSuffix() + ".tmp~";
}

bool writeAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Some file systems (network ones, thin volumes) tell of a full disk only
    // when the data leaves the cache.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        err = errno;
        return false;
    }
    return true;
}

// The temporary file's permissions and owner: the old file's, or what a new
// file gets (the mode passed to open() goes through the umask).
void takeOver(int fd, const struct stat* old) {
    if (!old) return;
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
        // Allowed only to root (or within one's groups); the mode is what matters.
        [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
    }
    ::fchmod(fd, old->st_mode & 07777);
}

void syncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

// Writes through a file without a name (Linux's O_TMPFILE) and gives it a
// unique name only for the rename. Returns false with `unsupported` when the
// file system cannot, so that the caller falls back to a named file.
bool writeUnnamed(const std::string& folder, const std::string& target, const struct stat* old,
                  std::string_view bytes, int& err, bool& unsupported) {
    unsupported = false;
#ifdef O_TMPFILE
    Fd out(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (out.fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            unsupported = true;
        } else {
            err = errno;
        }
        return false;
    }
    takeOver(out.fd, old);
    if (!writeAll(out.fd, bytes, err)) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(out.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tmp = temporaryName(folder, baseOf(target));
        // linkat never follows a link at the new name: it fails with EEXIST.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            if (errno == ENOENT || errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
                unsupported = true;  // no /proc, or links not allowed here
            } else {
                err = errno;
            }
            return false;
        }
        if (::close(out.release()) != 0 && errno != EINTR) {
            err = errno;
            ::unlink(tmp.c_str());
            return false;
        }
        if (::rename(tmp.c_str(), target.c_str()) != 0) {
            err = errno;
            ::unlink(tmp.c_str());
            return false;
        }
        return true;
    }
    err = EEXIST;
    return false;
#else
    (void)folder, (void)target, (void)old, (void)bytes, (void)err;
    unsupported = true;
    return false;
#endif
}

bool writeNamed(const std::string& folder, const std::string& target, const struct stat* old,
                std::string_view bytes, int& err) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tmp = temporaryName(folder, baseOf(target));
        // O_EXCL with O_CREAT refuses any existing name, a link included.
        Fd out(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (out.fd < 0) {
            if (errno == EEXIST) continue;
            err = errno;
            return false;
        }
        takeOver(out.fd, old);
        bool ok = writeAll(out.fd, bytes, err);
        if (ok && ::close(out.release()) != 0 && errno != EINTR) {
            err = errno;
            ok = false;
        }
        if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
            err = errno;
            ok = false;
        }
        if (!ok) ::unlink(tmp.c_str());
        return ok;
    }
    err = EEXIST;
    return false;
}

}  // namespace

std::string fileErrorReason(int err) {
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "disco cheio";
    case EROFS:
        return "a pasta é somente leitura";
    case EACCES:
    case EPERM:
        return "permissão negada";
    case ENOENT:
        return "a pasta não existe";
    case ENOTDIR:
        return "o caminho passa por algo que não é uma pasta";
    case EISDIR:
        return "o destino é uma pasta";
    case ENAMETOOLONG:
        return "o nome é longo demais";
    case EIO:
        return "erro de entrada e saída no disco";
    default:
        return std::strerror(err);
    }
}

std::string saveFailedText(const std::string& path, const std::string& reason) {
    return "Não foi possível salvar o arquivo \"" + path + "\": " + reason;
}

std::string writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) return fileErrorReason(ENOENT);
    std::string target = path;
    struct stat st {};
    const struct stat* old = nullptr;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // A link to a file: that file is replaced, the link stays.
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (!resolved) return "o destino é um link para um arquivo que não existe";
            target = resolved;
            std::free(resolved);
            if (::stat(target.c_str(), &st) != 0) return fileErrorReason(errno);
        }
        if (S_ISDIR(st.st_mode)) return fileErrorReason(EISDIR);
        if (!S_ISREG(st.st_mode)) return "o destino existe e não é um arquivo comum (um dispositivo, um pipe)";
        old = &st;
    } else if (errno != ENOENT) {
        return fileErrorReason(errno);
    }
    const std::string folder = folderOf(target);
    int err = 0;
    bool unsupported = false;
    if (!writeUnnamed(folder, target, old, bytes, err, unsupported)) {
        if (!unsupported) return fileErrorReason(err);
        if (!writeNamed(folder, target, old, bytes, err)) return fileErrorReason(err);
    }
    syncFolder(folder);
    return {};
}

}  // namespace tavrels
