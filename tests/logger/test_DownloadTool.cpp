// pq71_download run as its own process against the modelled logger on a pty: the data
// file byte for byte, the figures it prints, the wrong model, the retry answers and the
// ring window of a rolled memory.
#include "LoggerModel.h"
#include "PtyLogger.h"
#include "ToolRecords.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using State = LoggerModel::State;

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class DownloadToolRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        model.Change([](State& s) { s.SetStoreTime(60); });
        model.AttachTo(pty);
    }

    QString OutPath() const { return folder.filePath("records.csv"); }

    ToolRun Run(const QStringList& more)
    {
        QProcess tool;
        tool.start(QStringLiteral(PQ71_DOWNLOAD_TOOL),
                   QStringList{"--port", pty.DevicePath(), "--out", OutPath()} + more);
        ToolRun run;
        if (!tool.waitForFinished(60000)) {
            tool.kill();
            tool.waitForFinished();
            ADD_FAILURE() << "the tool did not finish";
        }
        run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        run.out = tool.readAllStandardOutput();
        run.err = tool.readAllStandardError();
        return run;
    }

    // The figure printed on the line "name value".
    static QByteArray Figure(const ToolRun& run, const QByteArray& name)
    {
        for (const QByteArray& line : run.out.split('\n'))
            if (line.startsWith(name + ' ')) return line.mid(name.size() + 1);
        return {};
    }

    int SentCount(const QByteArray& prefix) const
    {
        int n = 0;
        for (const QByteArray& c : pty.Commands()) n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }

    QByteArray FileBytes() const
    {
        QFile f(OutPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    LoggerModel model;
    PtyLogger pty;
};

}  // namespace

TEST_F(DownloadToolRun, WritesTheRangeAsLoadDataDoes)
{
    // Counts 0E66 / 0199 and the scale 10 to 0 of the model's configuration block.
    model.Change([](State& s) {
        s.Record(10, ToolRecordCount);
    });
    const ToolRun run = Run({"--from", "2", "--to", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();

    EXPECT_EQ(FileBytes(), ToolFileOfRecords2To4);
    // Read-only once written (the mode bits: the user's own access may be root's).
    EXPECT_EQ(QFileInfo(OutPath()).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    EXPECT_EQ(Figure(run, "records"), "3");
    EXPECT_EQ(Figure(run, "retries"), "0");
    // One block and the version and offset reads: 0.09 + 2 x 0.08 of pacing.
    EXPECT_EQ(Figure(run, "floor_seconds"), "0.250");
    const double seconds = Figure(run, "seconds").toDouble();
    EXPECT_GE(seconds, 0.25);
    EXPECT_NEAR(Figure(run, "ratio").toDouble(), seconds / 0.25, 0.003);  // seconds has three decimals
    // The configuration, then the main configuration again, then the one block.
    EXPECT_EQ(SentCount("#RE0020002F0"), 1);
    EXPECT_EQ(SentCount("#RE040200060"), 1);
}

TEST_F(DownloadToolRun, RefusesALoggerOfAnotherModel)
{
    model.Change([](State& s) {
        s.Record(10, [](qint64) { return quint16(0x0800); });
        s.version = "XY99 Version 2.0";
    });
    const ToolRun run = Run({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("This module is not PQ71 . Can't load data from this module .")) << run.err.constData();
    EXPECT_FALSE(QFileInfo::exists(OutPath()));
    EXPECT_EQ(pty.Commands(), (std::vector<QByteArray>{"#RV\r"}));
}

TEST_F(DownloadToolRun, RetryNoGivesUpOnTheFirstQuestion)
{
    model.Change([](State& s) { s.Record(5, [](qint64) { return quint16(0x0800); }); });
    model.BadSum("#RE0400000A0", 3);
    const ToolRun run = Run({"--retry", "no"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("Check sum (EEProm) error")) << run.err.constData();
    EXPECT_FALSE(QFileInfo::exists(OutPath()));
    EXPECT_EQ(SentCount("#RE0400000A0"), 3);
}

TEST_F(DownloadToolRun, RetryYesReadsTheBlockAgain)
{
    // Every record held, by default.
    model.Change([](State& s) { s.Record(5, [](qint64) { return quint16(0x0800); }); });
    model.BadSum("#RE0400000A0", 3);
    const ToolRun run = Run({});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(Figure(run, "records"), "5");
    EXPECT_EQ(Figure(run, "retries"), "3");
    EXPECT_EQ(SentCount("#RE0400000A0"), 4);
    EXPECT_TRUE(FileBytes().endsWith("15/3/2008,12:04:00,5"));
}

TEST_F(DownloadToolRun, RetryYesAtMostThreeTimesABlock)
{
    model.Change([](State& s) { s.Record(5, [](qint64) { return quint16(0x0800); }); });
    model.BadSum("#RE0400000A0");
    const ToolRun run = Run({"--retry", "yes"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("Check sum (EEProm) error")) << run.err.constData();
    EXPECT_EQ(SentCount("#RE0400000A0"), 3 + 3 * 3);
    EXPECT_FALSE(QFileInfo::exists(OutPath()));
}

// The dialog's record 1 is the oldest record held: record 1000 of 131528 written.
TEST_F(DownloadToolRun, ReadsARolledMemoryFromItsOldestRecord)
{
    model.Change([](State& s) { s.RollOver(131528, [](qint64 r) { return quint16(r == 1000 ? 0x0E66 : 0x0199); }); });
    const ToolRun run = Run({"--from", "1", "--to", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(SentCount("#RE0BD000040"), 1);  // positions 1000 and 1001 of bank 0
    // 15/3/2008 12:00:00 and 1000 minutes.
    EXPECT_TRUE(FileBytes().endsWith("Date,Time,Pi1\r\n16/3/2008,4:40:00,10\r\n16/3/2008,4:41:00,0"))
        << FileBytes().right(80).constData();
}

// A range outside the records offered is refused in the user's numbers before any
// record is read; never taken round the ring.
TEST_F(DownloadToolRun, RefusesARangeOutsideTheRecordsOffered)
{
    model.Change([](State& s) { s.RollOver(131528, [](qint64) { return quint16(0x0800); }); });
    struct Case {
        const char* from;
        const char* to;
        const char* text;
    };
    const Case cases[] = {
        {"130500", "130600", "The record range 130500 to 130600 lies outside the records offered, 1 to 130528 ."},
        {"130529", "130529", "The record range 130529 to 130529 lies outside the records offered, 1 to 130528 ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        pty.ClearLog();
        const ToolRun run = Run({"--from", c.from, "--to", c.to});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.text)) << run.err.constData();
        EXPECT_FALSE(QFileInfo::exists(OutPath()));
        // The check's reads only: no second configuration read, no record block.
        EXPECT_EQ(SentCount("#RL"), 1);
        for (const QByteArray& command : pty.Commands())
            EXPECT_FALSE(command.startsWith("#RE") && command.mid(3, 4).toInt(nullptr, 16) >= 1024) << command.constData();
    }
}

// A file already at the path is replaced by the new one.
TEST_F(DownloadToolRun, ReplacesAnExistingDataFile)
{
    model.Change([](State& s) { s.Record(5, [](qint64) { return quint16(0x0800); }); });
    {
        QFile old(OutPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    QFile::setPermissions(OutPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const ToolRun run = Run({});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(FileBytes().startsWith("Tovak,PQ71 Data\r\n"));
    EXPECT_TRUE(FileBytes().endsWith("15/3/2008,12:04:00,5")) << FileBytes().right(40).constData();
}

// The port goes away between two blocks: the tool ends at once with the port-lost
// error, asks no retry question and writes no file.
TEST_F(DownloadToolRun, EndsAtOnceWhenThePortIsLost)
{
    model.Change([](State& s) { s.Record(2000, [](qint64) { return quint16(0x0800); }); });
    QProcess tool;
    tool.start(QStringLiteral(PQ71_DOWNLOAD_TOOL), QStringList{"--port", pty.DevicePath(), "--out", OutPath()});
    QElapsedTimer waited;
    waited.start();
    while (SentCount("#RE0600") < 1 && waited.elapsed() < 20000) QThread::msleep(1);
    pty.Hangup();
    ASSERT_TRUE(tool.waitForFinished(20000));
    const QByteArray err = tool.readAllStandardError();
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(err.contains("The serial port was closed while waiting for the logger")) << err.constData();
    EXPECT_FALSE(err.contains("Loading Error")) << err.constData();
    EXPECT_FALSE(QFileInfo::exists(OutPath()));
}

// Run as a user without special rights (nobody, when the tests run as root), the tool
// replaces a read-only data file that root left: the file is never deleted first.
TEST_F(DownloadToolRun, AnotherUserReplacesAReadOnlyDataFile)
{
    model.Change([](State& s) { s.Record(5, [](qint64) { return quint16(0x0800); }); });
    {
        QFile old(OutPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old file");
    }
    QFile::setPermissions(OutPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray device = QFile::encodeName(pty.DevicePath());
    struct stat st {};
    ::stat(device.constData(), &st);
    ::chmod(device.constData(), 0666);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0777);

    QProcess tool;
    if (::geteuid() == 0)
        tool.setChildProcessModifier([] {
            constexpr uid_t Nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(99);
        });
    tool.start(QStringLiteral(PQ71_DOWNLOAD_TOOL), QStringList{"--port", pty.DevicePath(), "--out", OutPath()});
    const bool finished = tool.waitForFinished(60000);
    ::chmod(device.constData(), st.st_mode & 07777);
    ASSERT_TRUE(finished);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_TRUE(FileBytes().endsWith("15/3/2008,12:04:00,5")) << FileBytes().right(40).constData();
    // The new file is the other user's own, and read-only.
    if (::geteuid() == 0) {
        EXPECT_EQ(QFileInfo(OutPath()).ownerId(), 65534u);
    }
    EXPECT_EQ(QFileInfo(OutPath()).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}
