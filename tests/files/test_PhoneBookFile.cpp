/*
 * Tests the phone book at three levels: the change between file bytes and clip text, the rows a
 * grid gets from the clip text, and the ktFileData members that load and store the book in the
 * program's folder. In the file a comma separates name and number and CR LF separates entries; in
 * the clip text a tab and a single CR do this. The member tests point the global mdlMain::AppPath
 * at a temporary folder, and some act as another user to see what permissions do to a save or a
 * read.
 */
#include "UnprivilegedUser.h"
#include "PhoneBookFile.h"
#include "ktFileData.h"
#include "mdlMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Entry = PhoneBookFile::Entry;
using Rows = std::vector<Entry>;

// A file that cannot be opened gives the same empty result as an empty one, so a test for absence
// has to use QFile::exists.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// ---- the file's form and the clip form ----

struct FormCase {
    const char* name;
    QByteArray file;
    QString clip;
};

void PrintTo(const FormCase& c, std::ostream* os)
{
    *os << c.name;
}

class PhoneBookForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(PhoneBookForms, FileBytesAndClipTextTurnIntoEachOther)
{
    const FormCase& c = GetParam();
    EXPECT_EQ(PhoneBookFile::ToClip(c.file), c.clip);
    EXPECT_EQ(PhoneBookFile::FromClip(c.clip), c.file);
}

// In the last case é is the one byte E9 in the file, not the two bytes of UTF-8.
INSTANTIATE_TEST_SUITE_P(Table, PhoneBookForms, ::testing::Values(
    FormCase{"TwoEntriesWithoutAFinalLineEnd", "A,123\r\nB,456", QStringLiteral("A\t123\rB\t456")},
    FormCase{"AnEmptyBookIsAnEmptyFile", "", QString()},
    FormCase{"TheGridsEmptyRowIsAComma", ",", QStringLiteral("\t")},
    FormCase{"NamesAreSingleBytes", "Caf\xe9 Nord,021", QStringLiteral("Caf\u00e9 Nord\t021")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the grid's rows ----

QString Lines(int count)
{
    // arg fills both %1 places, so Lines(2) is N1, tab, 1, CR, N2, tab, 2.
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("N%1\t%1").arg(i);
    return lines.join(u'\r');
}

TEST(PhoneBookRows, AnEmptyBookIsOneEmptyRow)
{
    EXPECT_EQ(PhoneBookFile::Rows(QString()), (Rows{{}}));
}

TEST(PhoneBookRows, TheFirstTwentyLinesOnly)
{
    const Rows rows = PhoneBookFile::Rows(Lines(25));
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), (Entry{"N1", "1"}));
    EXPECT_EQ(rows.back(), (Entry{"N20", "20"}));
    EXPECT_EQ(PhoneBookFile::Clip(rows), Lines(20));
}

TEST(PhoneBookRows, ALineWithoutTabIsANameAndExtraCellsAreDropped)
{
    EXPECT_EQ(PhoneBookFile::Rows(QStringLiteral("alone\rA\tB\t123")), (Rows{{"alone", ""}, {"A", "B"}}));
}

TEST(PhoneBookRows, NameSeparators)
{
    // Each of these would split a name into further cells or lines, in the file or in the clip
    // text.
    for (QChar c : {u',', u'\t', u'\r', u'\n'}) EXPECT_TRUE(PhoneBookFile::IsNameSeparator(c)) << int(c.unicode());
    for (QChar c : {u' ', u'-', u'(', u'#', u'\u00e9'}) EXPECT_FALSE(PhoneBookFile::IsNameSeparator(c));
}

// ---- the data-file object's members, in the program's folder ----

class PhoneBookMembers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AppPath is shared by the whole program, so TearDown puts the old value back for the
        // tests that follow.
        saved = mdlMain::AppPath;
        mdlMain::AppPath = folder.path() + u'/';
    }
    void TearDown() override { mdlMain::AppPath = saved; }

    QString Path() const { return folder.filePath(QStringLiteral("Phone_Book.kxi")); }
    // GetPhoneBook takes its text by reference. The default text shows whether the call wrote to
    // it.
    QString Get(const QString& passed = QStringLiteral("untouched"))
    {
        QString clip = passed;
        book.GetPhoneBook(clip);
        return clip;
    }

    QTemporaryDir folder;
    QString saved;
    ktFileData book;
};

TEST_F(PhoneBookMembers, NoFileReadsAsEmptyAndIsNotCreated)
{
    EXPECT_EQ(Get(), "");
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(PhoneBookMembers, StoresTheClipTextAsCommaSeparatedLines)
{
    book.LetPhoneBook(QStringLiteral("A\t123\rB\t456"));
    EXPECT_EQ(ReadBytes(Path()), "A,123\r\nB,456");
    EXPECT_EQ(Get(), "A\t123\rB\t456");
}

TEST_F(PhoneBookMembers, AShorterBookLeavesNoBytesOfTheLongerOne)
{
    book.LetPhoneBook(Lines(20));
    book.LetPhoneBook(QStringLiteral("X\t9"));
    EXPECT_EQ(ReadBytes(Path()), "X,9");
    // Hidden files are listed too, so a working file left behind by the save would show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Phone_Book.kxi"});
}

TEST_F(PhoneBookMembers, AnotherUserSavesInAFolderOpenToHim)
{
    book.LetPhoneBook(QStringLiteral("old\t1"));
    UnprivilegedUser::OpenFolderTo(folder.path(), true);
    // Others may read the file but not write it, so the save under the other user cannot write
    // into it; the open folder lets the file be replaced.
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    {
        const UnprivilegedUser other;
        book.LetPhoneBook(QStringLiteral("new\t2"));
        EXPECT_EQ(Get(), "new\t2");
    }
    EXPECT_EQ(ReadBytes(Path()), "new,2");
}

TEST_F(PhoneBookMembers, AFolderClosedToTheUserKeepsTheOldBook)
{
    book.LetPhoneBook(QStringLiteral("old\t1"));
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    UnprivilegedUser::OpenFolderTo(folder.path(), false);
    {
        const UnprivilegedUser other;
        book.LetPhoneBook(QStringLiteral("new\t2"));
        // The save fails without an exception, and the old book stays readable through ReadOther.
        EXPECT_EQ(Get(), "old\t1");
    }
    UnprivilegedUser::OpenFolderTo(folder.path(), true);
    EXPECT_EQ(ReadBytes(Path()), "old,1");
}

TEST_F(PhoneBookMembers, ABookTheUserMayNotReadLeavesTheTextAsPassed)
{
    WriteBytes(Path(), "A,1");
    QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    UnprivilegedUser::OpenFolderTo(folder.path(), true);
    // Without root the process owns the file and the owner bits would still let it read, so these
    // go as well.
    if (::geteuid() != 0) QFile::setPermissions(Path(), {});
    const UnprivilegedUser other;
    EXPECT_EQ(Get(QString()), "");
    EXPECT_EQ(Get(), "untouched");
}

}  // namespace
