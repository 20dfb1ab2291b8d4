// The export writer on a device that refuses to write: a full disk must be
// reported as such and must never cost the file that was there before.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit/export_file.h"

namespace {

// Payloads on both sides of Qt's 16 KiB write buffer: a small one is only
// buffered by write() and fails at the flush, a large one fails in write().
const qint64 kSizes[] = {100, 64 * 1024};

bool writeText(const char* path, const std::string& text) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}


// Gives this (forked, single-threaded) process a mount namespace of its own,
// as root or through a user namespace; false where the system allows neither.
bool privateMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeText("/proc/self/setgroups", "deny");
        if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")) return false;
        if (!writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) return false;
    }
    // Nothing mounted here may reach the rest of the system.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs in the child: a 64 KiB tmpfs holding the old export and a filler that
// takes the rest of the space. Returns 0 when every check holds, 77 when no
// file system can be mounted here, another status naming the failed check.
int fullDiskChild(const QString& mountPoint) {
    if (!privateMountNamespace()) return 77;
    const QByteArray dir = QFile::encodeName(mountPoint);
    if (mount("tavrels", dir.constData(), "tmpfs", 0, "size=64k") != 0) return 77;
    const QString target = mountPoint + QStringLiteral("/Resultados - Tavrels.txt");
    const std::string old = "Ângulo [º]\r\n0,5000\r\n";
    if (!writeText(QFile::encodeName(target).constData(), old)) return 10;
    const QByteArray filler = QFile::encodeName(mountPoint + QStringLiteral("/filler"));
    {
        std::FILE* f = std::fopen(filler.constData(), "wb");
        if (!f) return 11;
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    int status = 0;
    for (const qint64 size : kSizes) {
        QString error;
        if (tavrels::gui::writeFileReplacing(target, std::string(static_cast<size_t>(size), 'y'), &error))
            return 20;  // reported success on a full disk
        if (error != QStringLiteral("disco cheio")) {
            std::fprintf(stderr, "reason: %s\n", qPrintable(error));
            return 21;
        }
        QFile f(target);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != QByteArray::fromStdString(old)) return 22;
        if (QDir(mountPoint).entryList(QDir::Files | QDir::Hidden).size() != 2) return 23;  // temp left
    }
    umount(dir.constData());
    return status;
}

}  // namespace

class ExportFileTest : public QObject {
    Q_OBJECT
private slots:
    void aFullDeviceIsReportedAsAFullDisk() {
        for (const qint64 size : kSizes) {
            QFile full(QStringLiteral("/dev/full"));
            if (!full.open(QIODevice::WriteOnly)) QSKIP("no /dev/full here");
            const QByteArray bytes(size, 'y');
            QString error;
            QVERIFY2(!tavrels::gui::writeAllToDisk(full, bytes.constData(), bytes.size(), &error),
                     qPrintable(QString::number(size)));
            QCOMPARE(error, QStringLiteral("disco cheio"));
        }
    }

    void aFullDiskKeepsTheOldFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) _exit(fullDiskChild(dir.path()));
        int wstatus = 0;
        QCOMPARE(waitpid(pid, &wstatus, 0), pid);
        QVERIFY(WIFEXITED(wstatus));
        const int code = WEXITSTATUS(wstatus);
        if (code == 77) QSKIP("no private mount namespace here for a small full file system");
        QCOMPARE(code, 0);
    }
};

QTEST_GUILESS_MAIN(ExportFileTest)
#include "test_export_file.moc"
