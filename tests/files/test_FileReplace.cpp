// Replacing files as a plain user would: a read-only data file replaced by SaveFile or
// rewritten by SaveConfig, a full disk, a writer killed half-way, and the rights the
// whole-file replace gives.
#include "AtomicFile.h"
#include "DataFileTestSupport.h"
#include "ModuleError.h"
#include "UnprivilegedUser.h"
#include "ktFileData.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DataFileTest;

namespace {

// The interval of 2 seconds equals the store time in FileFacts, so the record times agree with the
// facts written beside them.
Download someRecords(qsizetype count)
{
    return MakeDownload(count, Date(2020, 1, 1), 2, QuarterValue);
}

FileFacts namedFacts(const char* name)
{
    FileFacts facts;
    facts.loggerName = QString::fromLatin1(name);
    return facts;
}

// The folder's entries, hidden ones (a temporary file) included.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Limits the room AtomicFile believes is left, and -1 lifts the limit. The destructor also runs
// when an exception or a failed ASSERT leaves the scope, so the limit cannot reach the next test.
struct SpaceLeft {
    explicit SpaceLeft(qint64 bytes) { AtomicFile::SetSpaceLeftForTesting(bytes); }
    ~SpaceLeft() { AtomicFile::SetSpaceLeftForTesting(-1); }
};

// One way of replacing the data file at a path, and the bytes it leaves there.
struct Replace {
    const char* name;
    std::function<void(const QString& path)> run;
    // Gets the old content because an edit keeps most of it; a full rewrite ignores it.
    std::function<QByteArray(const QByteArray& old)> expected;
};

void PrintTo(const Replace& r, std::ostream* os)
{
    *os << r.name;
}

const Download OldRecords = someRecords(3000);

const Replace Replaces[] = {
    {"SaveFile",
     [](const QString& path) { WriteDataFile(path, someRecords(4000), namedFacts("New")); },
     [](const QByteArray&) {
         // The same records are written to a fresh folder, where nothing is replaced, so the
         // expected bytes do not depend on the replace under test.
         QTemporaryDir other;
         const QString path = other.filePath("same.csv");
         WriteDataFile(path, someRecords(4000), namedFacts("New"));
         return ReadBytes(path);
     }},
    {"SaveConfig",
     [](const QString& path) {
         ktFileData shown;
         shown.OpenFile(path);
         shown.PlotColor = 3;
         shown.SaveConfig();
         // Saving replaces the file on disk, and the object must still have it open afterwards.
         EXPECT_TRUE(shown.IsOpen());
     },
     [](const QByteArray& old) {
         QByteArray b = old;
         // Only this line may change. The 15 is what the fixture's newly written file contains; if
         // the text were not found, the old bytes would be expected and the comparison would fail.
         return b.replace("Plot Color,15\r\n", "Plot Color,3\r\n");
     }},
};

class ReplaceDataFile : public ::testing::TestWithParam<Replace> {
protected:
    void SetUp() override
    {
        path_ = dir_.filePath("tank.csv");
        WriteDataFile(path_, OldRecords, namedFacts("Old"));
        old_ = ReadBytes(path_);
        // The precondition of these tests: with a writable file, a simple overwrite would pass as
        // well.
        ASSERT_FALSE(HasWriteBits(path_));
    }

    QTemporaryDir dir_;
    QString path_;
    QByteArray old_;
};

}  // namespace

// The file is read-only, as every data file once written: only root could open it for
// writing, a plain user may only replace it.
TEST_P(ReplaceDataFile, AsAPlainUserReplacesTheReadOnlyFile)
{
    // Worked out before the run, while the old file is still in place, and outside the block of
    // the plain user.
    const QByteArray expected = GetParam().expected(old_);
    {
        const UnprivilegedUser user(dir_.path());
        // Root passes over permission bits, so under root the test would succeed without proving
        // anything.
        ASSERT_TRUE(UnprivilegedUser::IsPlainUser());
        ASSERT_NO_THROW(GetParam().run(path_));
    }
    EXPECT_BYTES_EQ(ReadBytes(path_), expected);
    EXPECT_FALSE(HasWriteBits(path_));
    EXPECT_EQ(entriesOf(dir_.path()), QStringList{"tank.csv"});
}

// However far the writing got, a full disk leaves the old file whole and says so.
TEST_P(ReplaceDataFile, OnAFullDiskKeepsTheOldFile)
{
    // From no room at all to 60000 bytes, which is still less than either new file needs, so the
    // failure comes at the very start, early on or deep in the records.
    for (const qint64 room : {0LL, 10LL, 700LL, 60000LL}) {
        const UnprivilegedUser user(dir_.path());
        const SpaceLeft space(room);
        try {
            GetParam().run(path_);
            // Reached only when the run did not throw, which would mean that a full disk went
            // unreported.
            ADD_FAILURE() << "no failure with " << room << " bytes left";
        } catch (const ModuleError& e) {
            EXPECT_EQ(e.Number(), ktFileData::ErrDiskFull) << room;
            EXPECT_EQ(e.Description(), QStringLiteral("Disk full : %1 (the disk is full; the old file is kept) .")
                                           .arg(path_))
                << e.what();
        }
        EXPECT_BYTES_EQ(ReadBytes(path_), old_) << room;
        EXPECT_FALSE(HasWriteBits(path_));
        // The partly written temporary file must be gone too.
        EXPECT_EQ(entriesOf(dir_.path()), QStringList{"tank.csv"}) << room;
    }
}

INSTANTIATE_TEST_SUITE_P(Both, ReplaceDataFile, ::testing::ValuesIn(Replaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST does not use the fixture of the same name, so no old file exists, and the message
// must not claim that one was kept.
TEST(ReplaceDataFile, ANewFileOnAFullDiskLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.csv");
    const SpaceLeft space(100);
    try {
        WriteDataFile(path, OldRecords);
        ADD_FAILURE() << "no failure";
    } catch (const ModuleError& e) {
        EXPECT_EQ(e.Number(), ktFileData::ErrDiskFull);
        EXPECT_EQ(e.Description(), QStringLiteral("Disk full : %1 (the disk is full) .").arg(path));
    }
    EXPECT_EQ(entriesOf(dir.path()), QStringList());
}

// A writer killed at any moment leaves the old file or the complete new one, never a
// shortened or empty file.
TEST(ReplaceDataFile, AWriterKilledAtAnyMomentLeavesOneWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tank.csv");
    const Download newRecords = someRecords(20000);
    QTemporaryDir other;
    // The reference copy goes to a second folder, so that the listing of the first may expect
    // tank.csv alone.
    WriteDataFile(other.filePath("new.csv"), newRecords, namedFacts("New"));
    const QByteArray newBytes = ReadBytes(other.filePath("new.csv"));
    int sawOld = 0, sawNew = 0;
    // The delay before the kill grows by 1.5 ms a round with a random part below 1.5 ms: round 0
    // kills within the first 1.5 ms, round 11 between 16.5 and 18 ms. The kills are thus spread
    // over the start, the writing and the end.
    for (int round = 0; round < 12; ++round) {
        // The last round left a read-only file, so it is made writable before it is removed. In
        // the first round there is no file and both calls have no effect.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
        WriteDataFile(path, OldRecords, namedFacts("Old"));
        const QByteArray oldBytes = ReadBytes(path);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must leave through _exit. A normal return would go on with the tests in a
        // second process and run destructors that delete the parent's folders.
        if (child == 0) {
            try {
                WriteDataFile(path, newRecords, namedFacts("New"));
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::usleep(useconds_t(round * 1500 + QRandomGenerator::global()->bounded(1500)));
        ::kill(child, SIGKILL);
        // kill only sends the signal; waiting for the child makes sure that it has ended before
        // the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const QByteArray now = ReadBytes(path);
        if (now == oldBytes) {
            ++sawOld;
        } else {
            EXPECT_TRUE(now == newBytes) << "round " << round << ": " << now.size() << " bytes";
            ++sawNew;
        }
        // A killed process cannot clean up, so a temporary file may remain, but not under a .csv
        // name.
        const QStringList csv = QDir(dir.path()).entryList({"*.csv"}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(csv, QStringList{"tank.csv"}) << "a left-over temporary file is no data file";
    }
    // At least one kill must come before the replace, or the rounds would prove nothing. No count
    // of new files is asked for, since that depends on the speed of the machine.
    EXPECT_GT(sawOld, 0);
}

// ---- the rights the whole-file replace gives ----

struct RightsCase {
    const char* name;
    int oldMode;  // -1: no file before
    AtomicFile::Mark mark;
    int expectedMode;  // -1: what a new file gets
};

void PrintTo(const RightsCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplaceRights : public ::testing::TestWithParam<RightsCase> {};

TEST_P(ReplaceRights, FollowTheOldFileAndTheMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    const QByteArray name = QFile::encodeName(path);
    const RightsCase& c = GetParam();
    if (c.oldMode >= 0) {
        WriteBytes(path, "old");
        ::chmod(name.constData(), mode_t(c.oldMode));
    }
    // The mask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QString error;
    {
        const UnprivilegedUser user(dir.path());
        ASSERT_TRUE(AtomicFile::WriteWhole(path, {"new ", "content"}, &error, c.mark)) << error.toStdString();
    }
    EXPECT_EQ(ReadBytes(path), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    // A new file gets 0666 less the mask: with a mask of 022 that is 0644.
    const int expected = c.expectedMode >= 0 ? c.expectedMode : int(0666 & ~mask);
    EXPECT_EQ(int(st.st_mode & 07777), expected) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"f.txt"});
}

// Normal keeps the old rights but adds the owner's write, so 0440 becomes 0640. ReadOnly takes
// away the three write bits, so 0664 becomes 0444. A file with mode 0 can still be replaced and
// keeps mode 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceRights,
    ::testing::Values(RightsCase{"NewFile", -1, AtomicFile::Mark::Normal, -1},
                      RightsCase{"KeepsTheOldRights", 0640, AtomicFile::Mark::Normal, 0640},
                      RightsCase{"ReadOnlyGivesBackTheOwnersWrite", 0440, AtomicFile::Mark::Normal, 0640},
                      RightsCase{"MarkTakesEveryWriteAway", 0664, AtomicFile::Mark::ReadOnly, 0444},
                      RightsCase{"ReplacesAFileWithoutAnyRight", 0, AtomicFile::Mark::ReadOnly, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, AFolderWithoutTheRightToWriteNamesTheFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    WriteBytes(path, "old");
    QString error;
    {
        const UnprivilegedUser user(dir.path());
        ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
        // The folder is without write rights only around this call; it gets them back before the
        // guard ends, so that it can be deleted later.
        EXPECT_FALSE(AtomicFile::WriteWhole(path, {"new"}, &error));
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    }
    // The message names the folder and not the file, because creating the new file in it is the
    // step that is refused.
    EXPECT_EQ(error, QStringLiteral("cannot create a file in %1: %2")
                         .arg(dir.path(), QString::fromLocal8Bit(std::strerror(EACCES))));
    EXPECT_EQ(ReadBytes(path), "old");
}

TEST(AtomicFile, ThroughALinkReplacesTheFileItPointsTo)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.ini");
    const QString link = dir.filePath("link.ini");
    WriteBytes(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(AtomicFile::WriteWhole(link, {"new"}));
    // Renaming over the path as given would turn the link into an ordinary file and leave real.ini
    // with its old content.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"link.ini", "real.ini"}));
}
