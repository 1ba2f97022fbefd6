// The split dialog: the source file read into its arrays, the start record's time, the
// target chooser and its question, and its one way in and out through the data file
// list's hidden button.
#include "DataListPanel.h"
#include "MainWindowFixture.h"

#include "frmSplit.h"
#include "ktFileData.h"
#include "ui_frmSplit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

using MessageBox::Answer;

// Three records a minute apart from 5 March 2008 14:07:09.
void WriteThreeRecords(const QString& path)
{
    ktFileData file;
    file.OpenNew(path);
    file.LoggerName = QStringLiteral("Station 12");
    file.setStoreTime(60);
    const DateValue start = mdlMain::ParseDateTimeText(QStringLiteral("5/3/2008 14:07:09"));
    // A DateValue counts in days, so seconds are divided by SecondsPerDay: the records fall at
    // 14:07:09, 14:08:09 and 14:09:09.
    ktFileData::RecordTimes times{start, start + 60.0 / DateValues::SecondsPerDay, start + 120.0 / DateValues::SecondsPerDay};
    // One column holding a value for each record, so the second record's value is -0.5.
    ktFileData::RecordValues values{{1.25f, -0.5f, 10.0f}};
    // The start, stop and record count are set to agree with the two arrays handed to LetData.
    file.setStartTime(times.front());
    file.setStopTime(times.back());
    file.setRecordCount(3);
    file.LetData(times, values);
    file.SaveFile();
}

// Replaces the target chooser with a scripted one, so that a test can click cmdFile without a real
// file dialog opening. Tests fill chosen before the click and read asked after it.
class SplitDialog : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The trailing slash is needed because file names are appended to folder directly.
        folder = dataFolder.path() + QStringLiteral("/");
        WriteThreeRecords(folder + QStringLiteral("day1.csv"));
        // Each call notes the folder it was given and uses up one answer. Once the answers run out
        // it returns an empty string, a cancel, so a dialog that asks again cannot loop for ever.
        previous = frmSplit::InstallTargetChooser([this](QWidget*, const QString& start) {
            asked << start;
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
    }
    void TearDown() override
    {
        // The installed chooser captures this fixture, so it must be taken out before the fixture
        // is destroyed.
        frmSplit::InstallTargetChooser(previous);
        MainWindowTest::TearDown();
    }

    // Setup supplies the folder against which a chosen target is later shortened; OpenData then
    // reads the file from its full path.
    void Open(frmSplit& dialog)
    {
        dialog.Setup(folder);
        dialog.OpenData(folder + QStringLiteral("day1.csv"));
    }

    QString folder;
    QStringList chosen;  // the chooser's answers, in order ("" cancels)
    QStringList asked;   // the folders it was opened in
    frmSplit::TargetChooser previous;
};

TEST_F(SplitDialog, ReadsTheSourceFileAndShowsTheStartRecordsTime)
{
    frmSplit dialog(window.get());
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), " KT8x : Split Data");
    EXPECT_EQ(dialog.ui().txtFile->text(), "day1.csv");
    ASSERT_EQ(dialog.RecordCount(), 3);
    // Records are numbered from 1 but columns from 0, so (2, 0) is the second value written.
    EXPECT_FLOAT_EQ(dialog.RecordValue(2, 0), -0.5f);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Record 3 is 120 seconds after 14:07:09, hence 14:09:09, and "2.6" is rounded to that same
    // record. Numbers outside 1 to 3 and an empty field give the text instead of a time.
    for (const Case& c : {Case{"1", "05/03/2008  14:07:09"}, Case{"3", "05/03/2008  14:09:09"},
                          Case{"2.6", "05/03/2008  14:09:09"}, Case{"4", "Out of range"}, Case{"0", "Out of range"},
                          Case{"", "Out of range"}, Case{"-1", "Out of range"}}) {
        dialog.ui().txtStart->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.ui().txtTimeStart->text(), c.shown) << c.typed;
    }
}

TEST_F(SplitDialog, WithoutAFileEveryRecordIsOutOfRange)
{
    frmSplit dialog(window.get());
    dialog.ui().txtStart->setText("1");
    EXPECT_EQ(dialog.ui().txtTimeStart->text(), "Out of range");
}

TEST_F(SplitDialog, ATypedNameIsCutAndGetsTheSuffix)
{
    frmSplit dialog(window.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The name is put in shape once the focus leaves the field, so the test gives it the focus,
    // sets the text and moves on to txtStart. This needs a window that is really shown.
    dialog.ui().txtFile->setFocus(Qt::OtherFocusReason);
    dialog.ui().txtFile->setText("abcdefghijklmnopqrstuvwxyz12");
    dialog.ui().txtStart->setFocus(Qt::OtherFocusReason);
    // The 28 typed characters are cut to 25, ending at "y", before ".csv" is added.
    EXPECT_EQ(dialog.ui().txtFile->text(), "abcdefghijklmnopqrstuvwxy.csv");
}

TEST_F(SplitDialog, TheTargetIsRelativeOnlyInsideTheListedFolder)
{
    ASSERT_TRUE(QDir(folder).mkdir("sub"));
    frmSplit dialog(window.get());
    Open(dialog);
    struct Case {
        QString path;
        QString shown;
    };
    const QString outside = QStringLiteral("/n.csv");
    // "..x.csv" begins with two dots yet lies inside the folder, so it must not be taken for a
    // path leading out of it. A file in a subfolder keeps the subfolder in its name.
    for (const Case& c : {Case{folder + "new.csv", "new.csv"}, Case{folder + "sub/new.csv", "sub/new.csv"},
                          Case{folder + "..x.csv", "..x.csv"}, Case{outside, outside}}) {
        chosen = {c.path};
        dialog.ui().cmdFile->click();
        EXPECT_EQ(dialog.ui().txtFile->text(), c.shown) << c.path.toStdString();
    }
    EXPECT_EQ(asked.first(), folder);
    // None of the chosen targets exists yet, so no question about replacing is asked.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SplitDialog, BeforeSetupANewFileComesBackAsItsFullPath)
{
    frmSplit dialog(window.get());
    chosen = {QStringLiteral("/n.csv")};
    dialog.ui().cmdFile->click();
    // Without Setup there is no folder to start from: the chooser is called once, with an empty
    // string.
    EXPECT_EQ(asked, QStringList{QString()});
    EXPECT_EQ(dialog.ui().txtFile->text(), "/n.csv");
}

TEST_F(SplitDialog, AnExistingTargetIsReplacedOnlyWhenConfirmed)
{
    frmSplit dialog(window.get());
    Open(dialog);
    const QString existing = folder + "day1.csv";
    // No: the chooser opens again; Yes: the bare name.
    chosen = {existing, existing};
    boxes.Queue(Answer::No);
    boxes.Queue(Answer::Yes);
    dialog.ui().cmdFile->click();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    const MessageBox::Request& box = boxes.Boxes().front();
    EXPECT_EQ(box.caption, "Save Data");
    EXPECT_EQ(box.text, "'" + QDir::toNativeSeparators(existing) +
                            "' data file already exists\r\n\r\nDo you want to replace it ?");
    EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNoCancel);
    EXPECT_EQ(box.defaultButton, 2);
    // The No answer led to a second call of the chooser, which used up the second entry of chosen.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(dialog.ui().txtFile->text(), "day1.csv");

    boxes.Clear();
    chosen = {existing};
    boxes.Queue(Answer::Cancel);
    dialog.ui().cmdFile->click();
    // Cancel ends the choice without reopening the chooser and empties the field, which still held
    // "day1.csv" from the confirmed choice.
    EXPECT_EQ(dialog.ui().txtFile->text(), "");
}

TEST_F(SplitDialog, TheHiddenButtonsHandlerOpensItOverTheListedFileAndCancelClosesIt)
{
    // isVisibleTo tells whether the button itself is hidden, whether or not the main window is on
    // screen.
    EXPECT_FALSE(Control("cmdDLSplit")->isVisibleTo(window.get()));
    QString shownCaption, shownFile, startFolder;
    bool okKeptItOpen = false;
    chosen = {folder + "new.csv"};
    // SplitListedFile does not return while its modal dialog is open, so the steps are queued
    // beforehand and run inside the dialog's own event loop. Results go into outer variables and
    // are checked after the call.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmSplit*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shownCaption = dialog->windowTitle();
        shownFile = dialog->ui().txtFile->text();
        dialog->ui().cmdOK->click();
        okKeptItOpen = dialog->isVisible();
        dialog->ui().cmdFile->click();
        // This ends the modal loop; without it the call below would never return.
        dialog->ui().cmdCancel->click();
    });
    frmSplit::SplitListedFile(window.get(), folder, "day1.csv");
    EXPECT_EQ(shownCaption, " KT8x : Split Data");
    EXPECT_EQ(shownFile, "day1.csv");
    EXPECT_TRUE(okKeptItOpen);
    // The chooser starts in the listed folder.
    EXPECT_EQ(asked, QStringList{folder});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SplitDialog, TheHiddenButtonOpensItOverTheSelectedFileOfTheList)
{
    // The list has to be filled before a row can be selected. day1.csv is the one data file the
    // fixture wrote, so it is row 0.
    window->DataList().ListDataFiles(folder);
    Control<QTableView>("gridDL")->selectRow(0);
    QString shownFile;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmSplit*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shownFile = dialog->ui().txtFile->text();
        dialog->ui().cmdCancel->click();
    });
    // click() works on a hidden button as long as it is enabled. It returns only after the queued
    // lambda has cancelled the dialog.
    Control<QPushButton>("cmdDLSplit")->click();
    EXPECT_EQ(shownFile, "day1.csv");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SplitDialog, EscapeClosesIt)
{
    frmSplit dialog(window.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SplitDialog, AFileThatCannotBeReadIsReportedWithoutTheDialog)
{
    QFile bad(folder + "bad.csv");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a data file");
    // Closing flushes the text to disk before the dialog code reads the file.
    bad.close();
    // Nothing is queued here to close a dialog, so the call returning at once also shows that none
    // was opened.
    frmSplit::SplitListedFile(window.get(), folder, "bad.csv");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes().front().icon, MessageBox::Icon::Critical);
}

TEST_F(SplitDialog, Render)
{
    frmSplit dialog(window.get());
    Open(dialog);
    dialog.ui().txtStart->setText("2");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Saving an image does not create missing folders, so the output folder is made first.
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(PQ71_RENDER_DIR "/split.png")));
}

}  // namespace
