/*
 * Checks what happens at the program's start and end: the work folders and the globals that hold
 * their paths, the separators read from a locale, and the exit steps. The folder tests create real
 * directories and take away those they made.
 */
#include "mdlMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mdlMain;

TEST(CreateWorkFolders, MakesBothFoldersBesideTheProgram)
{
    QTemporaryDir dir;
    CreateWorkFolders(dir.path());
    EXPECT_EQ(AppPath, dir.path() + "/");
    EXPECT_EQ(ConfigFolder, dir.path() + "/PQ71 Config/");
    EXPECT_EQ(DataFolder, dir.path() + "/PQ71 Data/");
    EXPECT_TRUE(QDir(ConfigFolder).exists());
    EXPECT_TRUE(QDir(DataFolder).exists());

    // A second start with both folders present changes nothing.
    QFile marker(DataFolder + "keep.csv");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // The first call passed the path without a final slash and this one has it; AppPath must come
    // out the same, with exactly one.
    CreateWorkFolders(dir.path() + "/");
    EXPECT_EQ(AppPath, dir.path() + "/");
    EXPECT_TRUE(QFile::exists(DataFolder + "keep.csv"));
}

TEST(CreateWorkFolders, RootKeepsSingleSlash)
{
    // Only a process with root's rights is expected to create folders directly under "/".
    if (::geteuid() != 0) GTEST_SKIP() << "needs a writable root";
    CreateWorkFolders("/");
    EXPECT_EQ(AppPath, "/");
    EXPECT_EQ(ConfigFolder, "/PQ71 Config/");
    QDir("/").rmdir("PQ71 Config");
    QDir("/").rmdir("PQ71 Data");
}

TEST(CreateWorkFolders, UnwritableFolderFallsBackToUserDataFolder)
{
    const QString fallback = QDir::temp().filePath("pq71-fallback-test");
    // Qt takes the user's data folder from XDG_DATA_HOME on Linux, so it must be set before the
    // call that falls back to it.
    qputenv("XDG_DATA_HOME", fallback.toLocal8Bit());
    CreateWorkFolders("/nonexistent/folder/of/the/program");
    EXPECT_TRUE(AppPath.startsWith(fallback)) << AppPath.toStdString();
    EXPECT_TRUE(AppPath.endsWith("/"));
    EXPECT_TRUE(QDir(ConfigFolder).exists());
    EXPECT_TRUE(QDir(DataFolder).exists());
    QDir(fallback).removeRecursively();
}

TEST(LocaleSeparators, ReadFromLocaleFormats)
{
    EXPECT_EQ(GetLocaleString(QLocale(QLocale::German, QLocale::Germany), LocaleItem::DateSeparator), ".");
    EXPECT_EQ(GetLocaleString(QLocale(QLocale::English, QLocale::UnitedKingdom), LocaleItem::DateSeparator), "/");
    EXPECT_EQ(GetLocaleString(QLocale(QLocale::English, QLocale::UnitedKingdom), LocaleItem::TimeSeparator), ":");
    ReadLocaleSettings();
    // Date values count in days, so one second is 1/86400.
    EXPECT_DOUBLE_EQ(OneSecond, 1.0 / 86400.0);
}

TEST(ExitProgramDeathTest, RunsExitStepsAndEndsWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so ending it leaves the test run alive. Both the exit
    // code 0 and the text on stderr must match.
    EXPECT_EXIT(
        {
            SetExitSteps([] { std::fputs("unloaded", stderr); });
            ExitProgram();
        },
        ::testing::ExitedWithCode(0), "unloaded");
}

TEST(ExitProgramDeathTest, EndsFromInsideAWait)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The timer fires while Delay is still waiting, so ExitProgram has to end the process from
    // inside the wait. Should Delay return instead, abort ends the child by a signal, which does
    // not count as exit code 0.
    EXPECT_EXIT(
        {
            QTimer::singleShot(10, [] { ExitProgram(); });
            Delay(5.0f);
            std::fputs("ran on after exit", stderr);
            std::abort();
        },
        ::testing::ExitedWithCode(0), "");
}
