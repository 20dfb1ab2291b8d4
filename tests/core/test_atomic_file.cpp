// The one file writer (projects, exports): never through a link planted in
// the folder, the old file's permissions kept, the reason of a failure said,
// nothing left behind, and a target that is no regular file refused.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/project.h"
#include "../fixtures/full_disk.h"
#include "fixtures.h"
#include "base/atomic_file.h"

using namespace tavrels;

namespace {

namespace fs = std::filesystem;

using fixtures::slurp;
using fixtures::writeText;

// Writes the bytes as given (binary, so no newline translation), replacing whatever the file held;
// a failure to open or write is not reported.
void put(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The shared temporary folder under a prefix of this file's own; it is removed with all it holds
// when the test ends.
struct TempDir : fixtures::TempDir {
    TempDir() : fixtures::TempDir("tavrels_atomic") {}
};

// Sorted, so two listings compare equal whatever order the directory yields; a link counts as a
// name of its own.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// lstat reads a link itself, not what it points to. Only the permission, setuid, setgid and sticky
// bits are kept. 0 means the file could not be read, so a missing file never matches an expected
// mode.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// In a child: a small tmpfs at `dir` holding "old" in the project, made full
// or read-only; the save must fail with `reason` and leave exactly what was
// there. 0 when all holds, 77 when nothing can be mounted, else the check.
int refusingFolderChild(const std::string& dir, bool readOnly, const std::string& reason) {
    if (!fixtures::mountSmallDisk(dir.c_str())) return fixtures::kNoMountHere;
    const std::string target = dir + "/navio.tavrels";
    if (!writeText(target.c_str(), "old")) return 10;
    if (readOnly) {
        // A failed remount is also reported as 77, so the test is skipped rather than failed.
        if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
    } else {
        // The filesystem is filled so the save has no room, even for a temporary file.
        if (!fixtures::fillDisk(dir)) return 11;
    }
    // Taken after setup; each failed save must leave exactly these names, with no temporary file
    // behind.
    const auto before = names(dir);
    // A 100-byte save and a 1 MiB save must both fail with the same message.
    for (const std::size_t size : {std::size_t(100), std::size_t(1) << 20}) {
        const std::string m = writeFileWhole(target, std::string(size, 'y'));
        if (m != "Não foi possível salvar o arquivo \"" + target + "\": " + reason) {
            std::fprintf(stderr, "message: %s\n", m.c_str());
            return 20;
        }
        if (slurp(target) != "old") return 21;
        if (names(dir) != before) return 22;
    }
    ::umount(dir.c_str());
    return 0;
}

// Returns the body's value as the child's exit code. _exit leaves the child without running the
// parent's exit handlers. A child killed by a signal reads as 99.
int runInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace

// Four names a writer might pick for a temporary file are planted as links to the victim. The save
// is run first with no project, then over one.
TEST(AtomicFile, ALinkPlantedInTheFolderIsNeverFollowed) {
    TempDir d;
    const fs::path victim = d.path / "victim.txt";
    const fs::path target = d.path / "p.tavrels";
    put(victim, "vítima");
    // The names a writer with a fixed temporary name would pick, and the usual ones.
    for (const char* name : {"p.tavrels.tmp~", ".p.tavrels.tmp~", "p.tavrels.tmp", "p.tavrels~"})
        fs::create_symlink(victim, d.path / name);
    // Each pass must write the project itself, leave the victim's bytes untouched, and never turn
    // the target into a link.
    for (const bool existing : {false, true}) {
        if (existing) put(target, "antes");
        ASSERT_EQ(writeFileWhole(target.string(), "projeto"), "");
        EXPECT_EQ(slurp(victim), "vítima");
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(slurp(target), "projeto");
    }
    EXPECT_EQ(names(d.path).size(), 6u);  // the victim, the four links, the project
}

// Each mode in turn must survive replacement of the file's content.
TEST(AtomicFile, PermissionsOfTheOldFileAreKept) {
    TempDir d;
    const fs::path target = d.path / "p.tavrels";
    for (const unsigned mode : {0600u, 0640u, 0604u}) {
        put(target, "antes");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_EQ(writeFileAtomically(target.string(), "depois"), "");
        EXPECT_EQ(modeOf(target), mode);
        EXPECT_EQ(slurp(target), "depois");
    }
    // A new file gets what the umask leaves of rw for all.
    const mode_t mask = ::umask(022);
    const fs::path fresh = d.path / "novo.tavrels";
    ASSERT_EQ(writeFileAtomically(fresh.string(), "x"), "");
    // A new file gets 0666 less the umask 022, which is 0644.
    EXPECT_EQ(modeOf(fresh), 0644u);
    ::umask(mask);
}

// The link's target is relative and resolves in the link's own folder. The save goes through to
// the real file, the link stays a link, and the real file keeps 0600.
TEST(AtomicFile, ALinkAsTheTargetReplacesTheFileItPointsTo) {
    TempDir d;
    const fs::path real = d.path / "real.tavrels";
    const fs::path link = d.path / "atalho.tavrels";
    put(real, "antes");
    ::chmod(real.c_str(), 0600);
    fs::create_symlink(real.filename(), link);
    ASSERT_EQ(writeFileAtomically(link.string(), "depois"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(real), "depois");
    EXPECT_EQ(modeOf(real), 0600u);
    // A link to nothing is refused rather than guessed at.
    fs::create_symlink(d.path / "nada", d.path / "solto.tavrels");
    EXPECT_EQ(writeFileAtomically((d.path / "solto.tavrels").string(), "x"),
              "o destino é um link para um arquivo que não existe");
}

// A FIFO, a link to a FIFO, a folder and a path under a missing folder are each refused with their
// own reason.
TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefused) {
    TempDir d;
    const fs::path fifo = d.path / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = d.path / "pasta";
    fs::create_directories(folder / "dentro");
    const fs::path linkToFifo = d.path / "link";
    fs::create_symlink(fifo, linkToFifo);
    const struct {
        fs::path target;
        std::string reason;
    } cases[] = {
        {fifo, "o destino existe e não é um arquivo comum (um dispositivo, um pipe)"},
        {linkToFifo, "o destino existe e não é um arquivo comum (um dispositivo, um pipe)"},
        {folder, "o destino é uma pasta"},
        {d.path / "nao" / "existe", "a pasta não existe"},
    };
    for (const auto& c : cases) EXPECT_EQ(writeFileAtomically(c.target.string(), "x"), c.reason) << c.target;
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(fs::is_directory(folder / "dentro"));
    // After the refusals only the three entries made here remain, and the FIFO and the folder are
    // unchanged.
    EXPECT_EQ(names(d.path), (std::vector<std::string>{"link", "pasta", "pipe"}));
}

TEST(AtomicFile, AFullDiskOrAReadOnlyFolderSaysWhyAndKeepsTheOldFile) {
    // Each mode runs in its own folder and its own child process.
    for (const bool readOnly : {false, true}) {
        TempDir d;
        const int code = runInChild([&] {
            return refusingFolderChild(d.path.string(), readOnly,
                                       readOnly ? "a pasta é somente leitura" : "disco cheio");
        });
        if (code == 77) GTEST_SKIP() << "no private mount namespace here";
        EXPECT_EQ(code, 0) << (readOnly ? "read-only" : "full");
    }
}

TEST(AtomicFile, AKilledSaveLeavesNothingBehind) {
    TempDir d;
    const fs::path target = d.path / "p.tavrels";
    put(target, "antes");
    // 16 MiB per save. The child is killed after 30, 47, 64, 81 and 98 ms.
    const std::string big(16u << 20, 'y');
    for (int round = 0; round < 5; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            while (true) writeFileAtomically(target.string(), big);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // After each kill only the project remains. It holds either the old text or the whole new
        // content, never a part of it.
        EXPECT_EQ(names(d.path), std::vector<std::string>{"p.tavrels"}) << round;
        const std::string now = slurp(target);
        EXPECT_TRUE(now == "antes" || now == big);
    }
}
