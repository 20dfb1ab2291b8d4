// The export writer on a device that refuses to write: a full disk must be
// reported as such and must never cost the file that was there before.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../fixtures/full_disk.h"
#include "kit/export_file.h"

namespace {

using namespace tavrels::fixtures;

// Payloads on both sides of Qt's 16 KiB write buffer: a small one is only
// buffered by write() and fails at the flush, a large one fails in write().
const qint64 kSizes[] = {100, 64 * 1024};

// Runs in the child: a 64 KiB tmpfs holding the old export and a filler that
// takes the rest of the space. Returns 0 when every check holds, 77 when no
// file system can be mounted here, another status naming the failed check.
int fullDiskChild(const QString& mountPoint) {
    const QByteArray dir = QFile::encodeName(mountPoint);
    if (!mountSmallDisk(dir.constData())) return kNoMountHere;
    const QString target = mountPoint + QStringLiteral("/Resultados - Tavrels.txt");
    const std::string old = "Ângulo [º]\r\n0,5000\r\n";
    if (!writeText(QFile::encodeName(target).constData(), old)) return 10;
    if (!fillDisk(dir.toStdString())) return 11;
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
