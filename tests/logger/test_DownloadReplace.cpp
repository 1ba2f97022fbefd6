// pq71_download run as a plain user over a data file it wrote before (read-only, as every
// data file once written): the old file is replaced whole, or kept whole when the new one
// cannot be written.
#include "LoggerModel.h"
#include "PtyLogger.h"
#include "UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using State = LoggerModel::State;

namespace {

class DownloadReplace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        model_.Change([](State& s) {
            s.SetStoreTime(60);
            s.Record(4, [](qint64) { return quint16(0x0800); });
        });
        model_.AttachTo(pty_);
        path_ = folder_.filePath("records.csv");
        QFile old(path_);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(OldBytes);
        old.close();
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        device_ = QFile::encodeName(pty_.DevicePath());
        struct stat st {};
        ::stat(device_.constData(), &st);
        // The mask drops the file type and keeps the permission bits, which TearDown() gives back
        // to the device.
        deviceMode_ = st.st_mode & 07777;
        if (::geteuid() == 0) {
            // The plain user owns the folder and its file, and may use the port.
            ::chmod(device_.constData(), 0666);
            const UnprivilegedUser giveAway(folder_.path());
        }
    }
    void TearDown() override
    {
        if (::geteuid() == 0) ::chmod(device_.constData(), deviceMode_);
    }

    // Runs the tool as the plain user.
    QProcess::ExitStatus Run(int* exitCode, QByteArray* err)
    {
        QProcess tool;
        // Runs in the child between fork and exec, so the test process keeps its own rights. The
        // groups and the group id go first, since after setuid() the process may no longer change
        // them. A failed drop ends in exit code 99 instead of running the tool as root.
        tool.setChildProcessModifier([] {
            if (::geteuid() != 0) return;
            if (::setgroups(0, nullptr) != 0 || ::setgid(UnprivilegedUser::Nobody) != 0 ||
                ::setuid(UnprivilegedUser::Nobody) != 0)
                ::_exit(99);
        });
        tool.start(QStringLiteral(PQ71_DOWNLOAD_TOOL), {"--port", pty_.DevicePath(), "--out", path_});
        if (!tool.waitForFinished(60000)) {
            // kill() only sends the signal; the second wait reaps the process, and exitStatus()
            // then reports a crash, not a normal exit.
            tool.kill();
            tool.waitForFinished();
        }
        *exitCode = tool.exitCode();
        *err = tool.readAllStandardError();
        return tool.exitStatus();
    }

    QByteArray Bytes() const
    {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static inline const QByteArray OldBytes = "an older download\r\n";
    QTemporaryDir folder_;
    LoggerModel model_;
    PtyLogger pty_;
    QString path_;
    QByteArray device_;
    // Needs a starting value because TearDown() also runs when an ASSERT ends SetUp() before
    // stat().
    mode_t deviceMode_ = 0620;
};

}  // namespace

// Replacing a name in a folder needs write permission on the folder, not on the file, so the old
// file's read-only bits do not stand in the way.
TEST_F(DownloadReplace, ReplacesTheReadOnlyFileWhole)
{
    int exitCode = -1;
    QByteArray err;
    ASSERT_EQ(Run(&exitCode, &err), QProcess::NormalExit);
    ASSERT_EQ(exitCode, 0) << err.constData();
    const QByteArray now = Bytes();
    EXPECT_TRUE(now.startsWith("Tovak,PQ71 Data\r\n")) << now.left(40).constData();
    // Record 4 comes three minutes after 12:00:00, and its count of 0x0800 gives (2048 - 409) /
    // (3686 - 409) x 10, about 5.00 bar.
    EXPECT_TRUE(now.endsWith("15/3/2008,12:03:00,5")) << now.right(40).constData();
    EXPECT_EQ(QFileInfo(path_).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // Hidden entries are listed too, so a temporary file left behind would fail here.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"records.csv"});
}

TEST_F(DownloadReplace, AFolderThatTakesNoNewFileKeepsTheOldOne)
{
    ::chmod(QFile::encodeName(folder_.path()).constData(), 0555);
    int exitCode = -1;
    QByteArray err;
    // An ASSERT between the two chmod calls could return with the folder still at 0555, where a
    // plain owner cannot delete its files.
    Run(&exitCode, &err);
    ::chmod(QFile::encodeName(folder_.path()).constData(), 0700);
    EXPECT_NE(exitCode, 0);
    EXPECT_TRUE(err.contains("cannot create a file in")) << err.constData();
    EXPECT_EQ(Bytes(), OldBytes);
}
