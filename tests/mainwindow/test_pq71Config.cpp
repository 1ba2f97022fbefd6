// The configuration-file manager over the real main window: the default row, loading,
// Save, Delete, OK and Cancel with their messages, the store-interval and sampling-rate
// rules, names that must stay in their folder, a user without rights, and a look.
#include "MainWindowFixture.h"

#include "ConfigFile.h"
#include "InputFilter.h"
#include "LoggerPanel.h"
#include "FileBytes.h"
#include "UnprivilegedUser.h"
#include "mdlFormWidgets.h"
#include "pq71Config.h"
#include "ui_pq71Config.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTimer>

namespace {

using MessageBox::Answer;

// A complete valid file, used both as the expected output of Save and as input for the listing and
// loading tests. Lines end in CRLF and an empty line parts the settings from the channel table.
// Average has no line of its own: with a rate of 30 the list shows it as "Yes".
const QByteArray SiteFile(
    "Tovak,PQ71 Config\r\n"
    "Version,1.0\r\n"
    "Logger Name,Site A\r\n"
    "Record Mode,1\r\n"
    "Store Time,00:10:00\r\n"
    "Sampling Rate,30\r\n"
    "\r\n"
    "Pi Name,Max Scale,Min Scale\r\n"
    "Tank,12.5,-1.0\r\n");

// Starts each test with the manager open, holding the Logger tab's settings, over the folder in
// configFolder. Grid rows in these tests count from the title row: 0 is the titles, 1 the default
// configuration, and files start at 2.
class ConfigManager : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use window.
        MainWindowTest::SetUp();
        window->SelectTab(FrmMain::TabLogger);
        manager = &window->ConfigManager();
        // Fills the form from the Logger tab before it is shown. A test that changes the tab
        // afterwards has to call GetConfig again to see the change in the manager.
        manager->GetConfig();
        manager->show();
        // The focus and visibility checks need a window that is really on the screen. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(manager));
    }

    Ui::pq71Config& ui() { return manager->ui(); }
    // The Logger tab's settings boxes, found by name.
    struct LoggerTabBoxes {
        QLineEdit* txtLGName;
        QComboBox* cmbLGMode;
        QDateTimeEdit* dtpLGStore;
        QCheckBox* chkLGAverage;
        QComboBox* cmbLGSampling;
        QLineEdit* txtAiName_0;
        QLineEdit* txtAiMax_0;
        QLineEdit* txtAiMin_0;
    };
    // Looks the boxes up afresh on each call. The result is filled by position, so the order of
    // these lookups must match the order of the fields in LoggerTabBoxes.
    LoggerTabBoxes tab()
    {
        return {Control<QLineEdit>("txtLGName"),   Control<QComboBox>("cmbLGMode"),   Control<QDateTimeEdit>("dtpLGStore"),
                Control<QCheckBox>("chkLGAverage"), Control<QComboBox>("cmbLGSampling"), Control<QLineEdit>("txtAiName_0"),
                Control<QLineEdit>("txtAiMax_0"),   Control<QLineEdit>("txtAiMin_0")};
    }
    // Ends in a slash, as the path box shows it, so a file or subfolder name can be appended
    // directly.
    QString Folder() const { return configFolder.path() + QStringLiteral("/"); }
    QString PathOf(const char* name) const { return configFolder.filePath(QString::fromLatin1(name)); }
    // Hidden files are included, so a stray file whose name begins with a dot would also fail the
    // checks that expect an exact list.
    QStringList Files() const { return QDir(configFolder.path()).entryList(QDir::Files | QDir::Hidden); }

    // Replaces any file of that name. The grid does not follow by itself, so a test calls Relist
    // afterwards. A failed open returns from this helper only and the test goes on, with the
    // failure recorded.
    void WriteFile(const char* name, const QByteArray& bytes)
    {
        QFile f(PathOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void Relist() { manager->ListConfigFiles(Folder()); }

    QString Cell(int gridRow, int column)
    {
        const QTableWidgetItem* item = ui().gridCF->item(gridRow - 1, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    int GridRows() { return ui().gridCF->rowCount() + 1; }  // with the title row

    // The eight fields of a form, as texts.
    QStringList ManagerFields()
    {
        // The time is written out in a fixed format, so the check does not depend on how the
        // picker displays it.
        return {ui().txtLGName->text(),    ui().cmbLGMode->currentText(),  ui().dtpLGStore->time().toString("HH:mm:ss"),
                ui().chkLGAverage->isChecked() ? "Yes" : "No", ui().cmbLGSampling->currentText(),
                ui().txtAiName_0->text(),  ui().txtAiMax_0->text(),        ui().txtAiMin_0->text()};
    }
    // Gives the tab's fields in the same order as ManagerFields, so one expected list has the same
    // layout for both forms.
    QStringList TabFields()
    {
        return {tab().txtLGName->text(),    tab().cmbLGMode->currentText(),  tab().dtpLGStore->time().toString("HH:mm:ss"),
                tab().chkLGAverage->isChecked() ? "Yes" : "No", tab().cmbLGSampling->currentText(),
                tab().txtAiName_0->text(),  tab().txtAiMax_0->text(),        tab().txtAiMin_0->text()};
    }

    // Loads the default row first, so fields not named here hold known values whatever the test
    // did before. The name must follow, because loading that row empties the file name.
    void FillManager(const char* name, const char* max = "100.0", const char* min = "0.0")
    {
        manager->LoadRow(1);
        ui().txtLGFile->setText(QString::fromLatin1(name));
        ui().txtAiMax_0->setText(QString::fromLatin1(max));
        ui().txtAiMin_0->setText(QString::fromLatin1(min));
    }

    // The one box shown since the last Clear.
    const MessageBox::Request& OnlyBox()
    {
        // Static because the function returns a reference, which must stay valid after the call
        // when no box was shown.
        static const MessageBox::Request none;
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns
        // void. The returned reference points into the recorder's list, so it must be read before
        // the next Clear.
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        return boxes.Boxes().empty() ? none : boxes.Boxes().front();
    }

    // Points at the dialog obtained from the main window; the fixture does not delete it.
    pq71Config* manager = nullptr;
};

TEST_F(ConfigManager, LoadsWithItsCaptionFolderAndDefaultRow)
{
    EXPECT_EQ(manager->windowTitle(), "PQ71 : Config");
    EXPECT_EQ(ui().txtCFPath->text(), Folder());
    // The title row and the default row: the folder holds no file yet.
    EXPECT_EQ(GridRows(), 2);
    QStringList titles;
    for (int c = 0; c < ConfigFile::Columns; ++c) titles << ui().gridCF->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{"File Name", "Logger Name", "Record Mode", "Store Time", "Average", "Sampling Rate",
                                   "Pi Name", "Max Scale", "Min Scale"}));
    QStringList defaults;
    for (int c = 0; c < ConfigFile::Columns; ++c) defaults << Cell(1, c);
    // The default row lists a sampling rate of 0. That is the listed value, not the applied one:
    // OK turns it into 2 on the Logger tab.
    EXPECT_EQ(defaults, (QStringList{"<Default Config>", "PQ71", "Full Stop", "01:00:00", "No", "0", "PI1", "100.0",
                                     "0.0"}));
    // An empty folder shows red.
    EXPECT_EQ(ui().txtCFPath->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(ConfigManager, GetConfigCopiesTheLoggerTabsSettings)
{
    tab().txtLGName->setText("North");
    tab().cmbLGMode->setCurrentIndex(1);
    tab().dtpLGStore->setTime(QTime(0, 0, 12));
    tab().chkLGAverage->setChecked(true);
    tab().cmbLGSampling->setEditText("4");
    tab().txtAiName_0->setText("P2");
    tab().txtAiMax_0->setText("9.5");
    tab().txtAiMin_0->setText("-0.5");
    // SetUp has already copied the tab once, before these edits, so a second call is needed to
    // bring them over.
    manager->GetConfig();
    EXPECT_EQ(ManagerFields(), (QStringList{"North", "Roll Over", "00:00:12", "Yes", "4", "P2", "9.5", "-0.5"}));
    // The list of rates depends on the store time: 12 seconds gives five choices. With Average on,
    // the box that offers them is visible.
    EXPECT_EQ(ui().cmbLGSampling->count(), 5);
    EXPECT_TRUE(ui().cmbLGSampling->isVisible());
    // No configuration file has been saved or applied yet, so there is no name to show.
    EXPECT_EQ(ui().txtLGFile->text(), "");
}

TEST_F(ConfigManager, DefaultRowAppliedGivesRateTwoAndTheDefaultLabel)
{
    manager->LoadRow(1);
    EXPECT_EQ(ui().txtLGFile->text(), "");
    EXPECT_EQ(ManagerFields(), (QStringList{"PQ71", "Full Stop", "01:00:00", "No", "0", "PI1", "100.0", "0.0"}));
    // Average is off in the default row, which hides the sampling-rate box.
    EXPECT_FALSE(ui().cmbLGSampling->isVisible());
    ui().cmdOK->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(manager->isVisible());
    // Equal to the manager's fields except for the rate, which goes from 0 to 2 when applied.
    EXPECT_EQ(TabFields(), (QStringList{"PQ71", "Full Stop", "01:00:00", "No", "2", "PI1", "100.0", "0.0"}));
    EXPECT_EQ(mdlMain::ConfigFileLabel, "<Default Config>");
    EXPECT_EQ(window->windowTitle(), "Tovak PQ71 Datalogger | Config = <Default Config>");
}

TEST_F(ConfigManager, OKRefusesIncompleteOrWrongSettings)
{
    struct Case {
        const char* name;
        const char* loggerName;
        const char* channelName;
        const char* max;
        const char* min;
        const char* caption;
        const char* text;
    };
    // A name of blanks counts as not filled. "10.0" and "10" differ as texts but are equal as
    // numbers, so the scale check compares values, and equal scales are refused like reversed
    // ones.
    const Case cases[] = {
        {"NoLoggerName", "  ", "PI1", "100.0", "0.0", "Configuration Not Complete",
         "You didn't fill Logger's name, please do it first ."},
        {"NoChannelName", "PQ71", "", "100.0", "0.0", "Configuration Not Complete",
         "You didn't fill Channel's name, please do it first ."},
        {"EqualScales", "PQ71", "PI1", "10.0", "10", "Configuration Not Correct",
         "At least you should set Max scale value more than Min scale value ."},
        {"MinAboveMax", "PQ71", "PI1", "-5", "5", "Configuration Not Correct",
         "At least you should set Max scale value more than Min scale value ."},
    };
    // Taken before any OK, so each case can show that a refused OK changed none of the tab's
    // fields.
    const QStringList before = TabFields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        // Brings all fields back to valid values, so each case fails only for the field it spoils
        // and not for one left over from the case before.
        manager->LoadRow(1);
        ui().txtLGName->setText(c.loggerName);
        ui().txtAiName_0->setText(c.channelName);
        ui().txtAiMax_0->setText(c.max);
        ui().txtAiMin_0->setText(c.min);
        ui().cmdOK->click();
        const MessageBox::Request& box = OnlyBox();
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, MessageBox::Icon::Critical);
        EXPECT_TRUE(manager->isVisible());
        EXPECT_EQ(TabFields(), before);
    }
    // The scale check puts the focus in the maximum.
    EXPECT_TRUE(ui().txtAiMax_0->hasFocus());
}

TEST_F(ConfigManager, OKSnapsTheSamplingRateAndClampsTheScales)
{
    manager->LoadRow(1);
    ui().chkLGAverage->setChecked(true);
    ui().cmbLGSampling->setEditText("7");
    ui().txtAiMax_0->setText("12345");
    ui().txtAiMin_0->setText("-3.456");
    ui().cmdOK->click();
    // The typed rate 7 is not among the choices for one hour and becomes 6. The maximum 12345 is
    // cut to 9999.9, and the minimum -3.456 is rounded to two decimals, -3.46.
    EXPECT_EQ(TabFields(), (QStringList{"PQ71", "Full Stop", "01:00:00", "Yes", "6", "PI1", "9999.9", "-3.46"}));
}

TEST_F(ConfigManager, StoreIntervalStaysWithinTwoSecondsAndEighteenHours)
{
    // A negative number of choices means the length of the rate list is not checked for that case.
    struct Case {
        QTime typed;
        const char* kept;
        int choices;
    };
    for (const Case& c : {Case{QTime(19, 30, 0), "18:00:00", -1}, Case{QTime(0, 0, 1), "00:00:02", 1},
                          Case{QTime(0, 0, 2), "00:00:02", 1}, Case{QTime(0, 0, 12), "00:00:12", 5}}) {
        // The limits are applied when the focus leaves the picker, so it must have the focus
        // before the time is set and lose it afterwards. 19:30:00 then falls to 18:00:00, and one
        // second rises to two.
        ui().dtpLGStore->setFocus(Qt::OtherFocusReason);
        ui().dtpLGStore->setTime(c.typed);
        ui().txtLGName->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(ui().dtpLGStore->time().toString("HH:mm:ss"), c.kept);
        if (c.choices > 0) {
            // The rate list is rebuilt for the corrected time: one typed second becomes 00:00:02
            // and offers the single choice of a two-second interval.
            EXPECT_EQ(ui().cmbLGSampling->count(), c.choices) << c.kept;
        }
    }
    ui().dtpLGStore->setFocus(Qt::OtherFocusReason);
    // Shift with Page Up jumps straight to the upper limit, here from 00:00:12, and Shift with
    // Page Down to the lower one.
    QTest::keyClick(ui().dtpLGStore, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(ui().dtpLGStore->time(), QTime(18, 0, 0));
    QTest::keyClick(ui().dtpLGStore, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(ui().dtpLGStore->time(), QTime(0, 0, 2));
}

// OK and Save by the keyboard leave the focus in the picker: they take its value as
// leaving it would.
TEST_F(ConfigManager, OKAndSaveTakeTheStoreIntervalWithinEighteenHours)
{
    manager->LoadRow(1);
    ui().txtLGFile->setText("long");
    ui().dtpLGStore->setFocus(Qt::OtherFocusReason);
    ui().dtpLGStore->setTime(QTime(19, 30, 0));
    // A click made by the program does not move the focus, so the picker still has it when Save
    // runs and no focus change has corrected 19:30:00.
    ui().cmdSave->click();
    EXPECT_TRUE(ReadBytes(PathOf("long.pq71")).contains("\r\nStore Time,18:00:00\r\n"));
    ui().dtpLGStore->setFocus(Qt::OtherFocusReason);
    // Typed out of range once more, so that the correction seen on the tab comes from OK and not
    // from the earlier Save.
    ui().dtpLGStore->setTime(QTime(19, 30, 0));
    ui().cmdOK->click();
    // Index 2 is the store time in the order TabFields uses.
    EXPECT_EQ(TabFields().value(2), "18:00:00");
}

TEST_F(ConfigManager, SavesTheFileByteForByteAndListsIt)
{
    manager->LoadRow(1);
    ui().txtLGFile->setText("site");
    ui().txtLGName->setText("Site A");
    ui().cmbLGMode->setCurrentIndex(1);
    ui().dtpLGStore->setTime(QTime(0, 10, 0));
    ui().txtLGName->setFocus(Qt::OtherFocusReason);
    manager->LoadRow(0);  // no row: nothing changes
    ui().chkLGAverage->setChecked(true);
    ui().cmbLGSampling->setEditText("30");
    ui().txtAiName_0->setText("Tank");
    ui().txtAiMax_0->setText("12.5");
    // Typed without a decimal; the file must hold "-1.0".
    ui().txtAiMin_0->setText("-1");
    ui().cmdSave->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    // Compares the raw bytes, so line ends, the empty line and the number format all count.
    EXPECT_EQ(ReadBytes(PathOf("site.pq71")), SiteFile);
    // The remembered name leaves out the extension that the file on disk has.
    EXPECT_EQ(manager->ConfigName(), "site");
    ASSERT_EQ(GridRows(), 3);
    EXPECT_EQ(Cell(2, ConfigFile::ColFileName), "site.pq71");
    // Read back from the new file, where only the sampling rate of 30 tells that averaging is on.
    EXPECT_EQ(Cell(2, ConfigFile::ColAverage), "Yes");
    // The path turns from red to black once the folder has a configuration to list.
    EXPECT_EQ(ui().txtCFPath->palette().color(QPalette::Text), QColor(Qt::black));
    // Saving neither applies nor closes.
    EXPECT_TRUE(manager->isVisible());
    // The Logger tab keeps its own name until OK is pressed.
    EXPECT_NE(tab().txtLGName->text(), "Site A");
}

TEST_F(ConfigManager, SaveWritesTheSameBytesWhateverTheLocale)
{
    // Remembers the default locale, which is shared by the whole process.
    const QLocale saved;
    // Both locales write numbers with digits of their own, so a number or time formatted through
    // the default locale would give other bytes than SiteFile.
    for (const char* locale : {"ar_EG", "fa_IR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        FillManager("loc", "12.5", "-1");
        ui().txtLGName->setText("Site A");
        ui().cmbLGMode->setCurrentIndex(1);
        ui().dtpLGStore->setTime(QTime(0, 10, 0));
        ui().chkLGAverage->setChecked(true);
        ui().cmbLGSampling->setEditText("30");
        ui().txtAiName_0->setText("Tank");
        // The first pass creates loc.pq71 without a question. The second pass finds it there, and
        // its replace question needs this answer.
        boxes.Queue(Answer::Yes);
        ui().cmdSave->click();
        EXPECT_EQ(ReadBytes(PathOf("loc.pq71")), SiteFile) << locale;
    }
    // The checks in the loop do not end the test when they fail, so this line is reached and later
    // tests get their locale back.
    QLocale::setDefault(saved);
}

TEST_F(ConfigManager, SaveOverAnExistingFileAsks)
{
    // Not a valid configuration, just a content that shows plainly whether the file was replaced.
    WriteFile("site.pq71", "old");
    FillManager("site");
    boxes.Queue(Answer::No);
    ui().cmdSave->click();
    const MessageBox::Request& box = OnlyBox();
    EXPECT_EQ(box.caption, "Tovak PQ71, File Already Exist");
    EXPECT_EQ(box.text, "This folder already contains a file named 'site.pq71'.\r\n\r\nWould you like to replace the "
                        "existing file?");
    EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNo);
    // The second of the Yes and No buttons, so pressing Enter at once does not replace the file.
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(ReadBytes(PathOf("site.pq71")), "old");
    // A declined save must not leave its name behind as the current configuration.
    EXPECT_EQ(manager->ConfigName(), "");

    // Empties the recorder's list, after which the reference taken above must no longer be read.
    boxes.Clear();
    boxes.Queue(Answer::Yes);
    ui().cmdSave->click();
    EXPECT_TRUE(ReadBytes(PathOf("site.pq71")).startsWith("Tovak,PQ71 Config\r\n"));
    EXPECT_EQ(manager->ConfigName(), "site");
}

TEST_F(ConfigManager, SaveNeedsAFileNameThatStaysInTheFolder)
{
    struct Case {
        const char* typed;
        const char* text;
    };
    // A blank name counts as not filled. The two dot names are refused with a text of their own,
    // though under the same caption.
    for (const Case& c : {Case{" ", "You didn't fill File's name, please do it first ."},
                          Case{"..", "'..' cannot be a file's name, please choose another ."},
                          Case{".", "'.' cannot be a file's name, please choose another ."}}) {
        boxes.Clear();
        FillManager(c.typed);
        ui().cmdSave->click();
        EXPECT_EQ(OnlyBox().caption, "Configuration Not Complete") << c.typed;
        EXPECT_EQ(OnlyBox().text, c.text);
    }
    // No case may leave a file, not even a hidden one.
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(ConfigManager, APastedPathWritesNothingOutsideTheFolder)
{
    // The parent of the configuration folder, where "../x" would end up if it were taken as a
    // path.
    const QString outer = QFileInfo(configFolder.path()).dir().path();
    // The shared temporary folder: other programs make files there meanwhile, so only
    // the names the pasted paths could give count.
    const QStringList pastedNames{"x*", "y*"};
    const QStringList outerBefore = QDir(outer).entryList(pastedNames, QDir::Files);
    FillManager("");
    ui().txtLGFile->setFocus(Qt::OtherFocusReason);
    QApplication::clipboard()->setText("../x");
    // Pastes through the filter, which drops the slash, so what remains can only name an entry in
    // the folder itself.
    InputFilter::Of(ui().txtLGFile)->PasteClipboard();
    EXPECT_FALSE(ui().txtLGFile->text().contains(u'/'));
    ui().cmdSave->click();
    // A text set past the filter is cleaned when saved.
    ui().txtLGFile->setText("../y");
    ui().cmdSave->click();
    EXPECT_EQ(QDir(outer).entryList(pastedNames, QDir::Files), outerBefore);
    // Saving under the cleaned name is allowed, but whatever was written must be a configuration
    // file in this folder.
    for (const QString& file : Files()) EXPECT_TRUE(file.endsWith(".pq71")) << file.toStdString();
    EXPECT_FALSE(QFile::exists(outer + "/x.pq71"));
    EXPECT_FALSE(QFile::exists(outer + "/y.pq71"));
}

TEST_F(ConfigManager, AUserWithoutTheRightToTheFolderCannotSaveOrDelete)
{
    WriteFile("site.pq71", SiteFile);
    Relist();
    // Others may list and enter the folder but not write to it. Creating or removing an entry
    // needs write permission on the folder itself, whatever the permissions of the file.
    QFile::setPermissions(configFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther);
    {
        // Lives until the end of this block; the checks on the folder and the list come after it
        // is gone.
        const UnprivilegedUser user;
        FillManager("other");
        ui().cmdSave->click();
        EXPECT_EQ(OnlyBox().caption, "Tovak PQ71, Save Config Failed");
        EXPECT_EQ(OnlyBox().text, "An error occured while saving config, file cannot save");
        boxes.Clear();
        // Answers the delete question with OK, so the attempt is really made and fails on the
        // permissions.
        boxes.Queue(Answer::Ok);
        manager->DeleteRow(2);
        // The question comes first and the error after it. The fatal check protects the reads of
        // the second box below.
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].caption, "Tovak PQ71");
        EXPECT_EQ(boxes.Boxes()[1].icon, MessageBox::Icon::Critical);
    }
    EXPECT_EQ(Files(), QStringList{"site.pq71"});
    EXPECT_EQ(manager->ConfigName(), "");
    // The titles, the default row and site.pq71: the failed delete must not drop the row of a file
    // that is still there.
    EXPECT_EQ(GridRows(), 3);
}

TEST_F(ConfigManager, AUserWithTheRightToTheFolderSavesAndDeletes)
{
    // Differs from the refused case by the write permission for others.
    QFile::setPermissions(configFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    {
        const UnprivilegedUser user;
        FillManager("mine");
        ui().cmdSave->click();
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(Files(), QStringList{"mine.pq71"});
        boxes.Queue(Answer::Ok);
        // Row 2 is the file just saved: Save has refreshed the list, so no Relist is needed.
        manager->DeleteRow(2);
    }
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(GridRows(), 2);
}

TEST_F(ConfigManager, DeleteAsksOnAFileRowAndDoesNothingOnTheOthers)
{
    WriteFile("site.pq71", SiteFile);
    Relist();
    // The title row and the default row have no file behind them, so not even the question
    // appears.
    for (int row : {0, 1}) {
        manager->DeleteRow(row);
        EXPECT_TRUE(boxes.Boxes().empty()) << row;
    }
    boxes.Queue(Answer::Cancel);
    manager->DeleteRow(2);
    const MessageBox::Request& box = OnlyBox();
    EXPECT_EQ(box.caption, "Tovak PQ71, Delete Config File");
    EXPECT_EQ(box.text, "Are you sure to delete this config file :\r\n\r\n'" + QDir::toNativeSeparators(PathOf("site.pq71")) +
                            "' ?");
    EXPECT_EQ(box.buttons, MessageBox::Buttons::OkCancel);
    // The second button is Cancel, so pressing Enter at once keeps the file.
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(Files(), QStringList{"site.pq71"});

    // The Delete key in the list on the file row.
    boxes.Clear();
    boxes.Queue(Answer::Ok);
    ui().gridCF->setFocus(Qt::OtherFocusReason);
    // Table row 1 is grid row 2, the file's row, because the widget does not count the titles.
    ui().gridCF->setCurrentCell(1, 0);
    QTest::keyClick(ui().gridCF, Qt::Key_Delete);
    // Just the question: a delete that works reports nothing further.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(GridRows(), 2);
}

TEST_F(ConfigManager, ListsValidFilesInRowsTwoOnWithEvenRowsShaded)
{
    for (const char* name : {"a.pq71", "b.pq71", "c.pq71"}) WriteFile(name, SiteFile);
    // Three files that must not be listed: a record mode of 2, a store time of 25 hours, and a
    // name with another extension.
    WriteFile("bad.pq71", QByteArray(SiteFile).replace("Record Mode,1", "Record Mode,2"));
    WriteFile("late.pq71", QByteArray(SiteFile).replace("00:10:00", "25:00:00"));
    WriteFile("notes.txt", "x");
    Relist();
    // The titles, the default row and the three valid files.
    ASSERT_EQ(GridRows(), 5);
    EXPECT_EQ(Cell(2, 0), "a.pq71");
    EXPECT_EQ(Cell(3, 0), "b.pq71");
    EXPECT_EQ(Cell(4, 0), "c.pq71");
    EXPECT_EQ(Cell(3, ConfigFile::ColRecordMode), "Roll Over");
    const auto shade = [&](int gridRow, int column) {
        return ui().gridCF->item(gridRow - 1, column)->background().color();
    };
    EXPECT_EQ(shade(2, 3), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(shade(4, 3), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_NE(shade(3, 3), QColor(0xF0, 0xF0, 0xF0));
    // The file-name column has one shade of its own on all rows, so the striping is checked in
    // another column.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(shade(row, 0), QColor(0xE8, 0xE8, 0xE8)) << row;

    // F5 lists again.
    QFile::remove(PathOf("b.pq71"));
    ui().gridCF->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ui().gridCF, Qt::Key_F5);
    EXPECT_EQ(GridRows(), 4);
}

TEST_F(ConfigManager, AMissingFolderIsReportedAndLeavesTheList)
{
    WriteFile("site.pq71", SiteFile);
    Relist();
    manager->ListConfigFiles(Folder() + "missing/");
    const MessageBox::Request& box = OnlyBox();
    EXPECT_EQ(box.caption, "Tovak PQ71, Show Config Error");
    EXPECT_EQ(box.icon, MessageBox::Icon::Critical);
    // The row of site.pq71 from the last good listing is still there, although the path is shown
    // in red.
    EXPECT_EQ(GridRows(), 3);
    EXPECT_EQ(ui().txtCFPath->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(ConfigManager, EnterLoadsARowWholeOrNotAtAll)
{
    WriteFile("site.pq71", SiteFile);
    Relist();
    ui().gridCF->setFocus(Qt::OtherFocusReason);
    // While the list has the focus OK is not the default button, so Enter loads the row instead of
    // applying the settings and closing the dialog.
    EXPECT_FALSE(ui().cmdOK->isDefault());
    // The third column is current: Enter loads the whole row, whichever cell is selected.
    ui().gridCF->setCurrentCell(1, 2);
    QTest::keyClick(ui().gridCF, Qt::Key_Return);
    EXPECT_EQ(ui().txtLGFile->text(), "site");
    EXPECT_EQ(ManagerFields(), (QStringList{"Site A", "Roll Over", "00:10:00", "Yes", "30", "Tank", "12.5", "-1.0"}));
    EXPECT_EQ(manager->ConfigName(), "site");
    EXPECT_TRUE(manager->isVisible());
    ui().txtLGName->setFocus(Qt::OtherFocusReason);
    // Leaving the list makes OK the default button again.
    EXPECT_TRUE(ui().cmdOK->isDefault());

    // A row whose store time does not fit changes nothing at all.
    ui().gridCF->item(1, ConfigFile::ColStoreTime)->setText("25:00:00");
    ui().gridCF->item(1, ConfigFile::ColLoggerName)->setText("Other");
    // Puts known values in the form that differ from row 2, so that any field taken over would
    // show.
    manager->LoadRow(1);
    const QStringList loaded = ManagerFields();
    manager->LoadRow(2);
    EXPECT_EQ(ManagerFields(), loaded);
    EXPECT_EQ(ui().txtLGFile->text(), "");
}

TEST_F(ConfigManager, OKNamesTheFileInTheCaptionAndCancelKeepsTheTabAsItWas)
{
    WriteFile("site.pq71", SiteFile);
    WriteFile("other.pq71", SiteFile);
    Relist();
    // The rows are sorted by name, so "other" is row 2 and "site" row 3, against the order in
    // which the files were written.
    manager->LoadRow(3);  // site
    ui().cmdOK->click();
    // The label is the shortened path without the extension, built here by the same function so
    // that the check does not depend on the folder's length.
    const QString label = mdlForm::ShortenPath(Folder() + "site", 0, 2);
    EXPECT_EQ(mdlMain::ConfigFileLabel, label);
    EXPECT_EQ(window->windowTitle(), "Tovak PQ71 Datalogger | Config = " + label);
    const QStringList applied = TabFields();
    EXPECT_EQ(applied, (QStringList{"Site A", "Roll Over", "00:10:00", "Yes", "30", "Tank", "12.5", "-1.0"}));

    manager->GetConfig();
    manager->show();
    EXPECT_EQ(ui().txtLGFile->text(), "site");
    // Loads two other rows without applying them. Cancelling must drop both, including the empty
    // file name that the default row brings.
    manager->LoadRow(2);  // other
    manager->LoadRow(1);  // the default
    QTest::keyClick(manager, Qt::Key_Escape);
    EXPECT_FALSE(manager->isVisible());
    EXPECT_EQ(TabFields(), applied);
    EXPECT_EQ(mdlMain::ConfigFileLabel, label);
    // The name comes back from the configuration last applied, not from the row last loaded.
    manager->GetConfig();
    EXPECT_EQ(ui().txtLGFile->text(), "site");

    // After the default row was applied the next showing names no file.
    manager->LoadRow(1);
    ui().cmdOK->click();
    manager->GetConfig();
    manager->show();
    ui().cmdCancel->click();
    manager->GetConfig();
    EXPECT_EQ(ui().txtLGFile->text(), "");
}

TEST_F(ConfigManager, TheCloseButtonOnlyHidesTheDialog)
{
    manager->close();
    EXPECT_FALSE(manager->isVisible());
    // The window still hands out the same dialog, so closing it must not destroy it.
    EXPECT_EQ(&window->ConfigManager(), manager);
}

TEST_F(ConfigManager, TheFolderChooserListsTheChosenFolder)
{
    QTemporaryDir other;
    QFile f(other.filePath("x.pq71"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SiteFile);
    // Closing puts the bytes on the disk before the manager reads the file.
    f.close();
    mdlForm::FolderRequest asked;
    // Stands in for the folder dialog and records what was asked. It captures local variables by
    // reference, so the previous chooser must be put back before the test ends.
    const auto previous = mdlForm::InstallFolderChooser([&](const mdlForm::FolderRequest& r) {
        asked = r;
        return other.path();
    });
    ui().txtCFPath->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ui().txtCFPath, Qt::Key_Return);
    mdlForm::InstallFolderChooser(previous);
    EXPECT_EQ(asked.startFolder, Folder());
    EXPECT_EQ(asked.title, "Please select folder that contain 'PQ71' config file (*.pq71) .");
    EXPECT_EQ(ui().txtCFPath->text(), other.path() + "/");
    // The titles, the default row and x.pq71 from the chosen folder.
    EXPECT_EQ(GridRows(), 3);
}

TEST_F(ConfigManager, TheMenuEntryShowsItModallyAndTheTabChecksItsInterval)
{
    bool shown = false;
    // The trigger below does not return while the dialog is open modally. This runs inside the
    // dialog's own event loop and closes it with OK; without it the test would hang.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() == manager;
        manager->LoadRow(1);
        ui().cmdOK->click();
    });
    // SetUp has opened the dialog without a modal loop, so it is hidden first to let the menu
    // entry show it.
    manager->hide();
    Entry("smuConfigFile")->trigger();
    EXPECT_TRUE(shown);
    // The tab's list was rebuilt for one hour.
    EXPECT_EQ(tab().cmbLGSampling->itemText(tab().cmbLGSampling->count() - 1), "3600");
}

TEST_F(ConfigManager, Render)
{
    for (const char* name : {"a.pq71", "b.pq71", "c.pq71"}) WriteFile(name, SiteFile);
    Relist();
    manager->LoadRow(2);
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    // Only the writing of the picture is checked; its look is left to a person.
    EXPECT_TRUE(manager->grab().save(QStringLiteral(PQ71_RENDER_DIR "/config-manager.png")));
}

}  // namespace
