/*
 * Drives the connection tab of the main window through its named controls and checks the settings
 * file and the phone book, often byte for byte. ProgramFolder points mdlMain::AppPath at a
 * temporary folder, writes filesBeforeLoad there and then runs the base fixture's SetUp, so a
 * derived fixture must fill that list before it calls ProgramFolder::SetUp. The tests act through
 * small helpers that set texts and click buttons, then compare the grid's rows with the bytes on
 * disk. Answers to message boxes are queued in boxes ahead of the click that raises them.
 */
#include "MainWindowFixture.h"

#include "ConnectionPanel.h"
#include "UnprivilegedUser.h"
#include "ktFileData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// GoogleTest finds this overload by argument-dependent lookup, so it stands in the global
// namespace beside QString and not in the unnamed one below. A failed comparison then prints
// readable text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using MessageBox::Answer;

// A missing file and an empty one both give an empty array, so tests that care about absence ask
// QFile::exists as well. Without the Text flag the line ends come back as stored, and "\r\n" can
// be compared exactly.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone; the caller goes on after a failed open. The bytes
// reach the disk when f is destroyed at the end of the function.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The window over a program folder of its own, which may hold a settings file and a
// phone book before the window loads.
class ProgramFolder : public MainWindowTest {
protected:
    void SetUp() override
    {
        // AppPath outlives the fixture, so its old value is kept for TearDown to put back;
        // otherwise later tests would look into a folder already removed.
        savedAppPath = mdlMain::AppPath;
        // QTemporaryDir::path() ends without a separator, so one is added here.
        mdlMain::AppPath = program.path() + u'/';
        for (const auto& [name, bytes] : filesBeforeLoad) WriteBytes(program.filePath(name), bytes);
        // Must come last: the files have to be in place, and AppPath set, when the window loads.
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        // The base teardown runs while AppPath still names the temporary folder, and the old path
        // returns after it.
        MainWindowTest::TearDown();
        mdlMain::AppPath = savedAppPath;
    }

    QString SettingsPath() const { return program.filePath(QStringLiteral("PQ71.kxi")); }
    QString BookPath() const { return program.filePath(QStringLiteral("Phone_Book.kxi")); }
    void CloseWindow()
    {
        // The Yes has to be waiting before close(), which raises its question during the call. The
        // count is compared with exactly 1, so the helper suits one close per test.
        boxes.Queue(Answer::Yes);
        window->close();
        ASSERT_EQ(exits, 1);
    }

    QTableWidget* Grid() { return Control<QTableWidget>("gridPhone"); }
    // Joins the two columns of a row as "name|number". A cell without an item reads as empty text,
    // so a blank row gives "|" whether or not its items exist.
    QStringList GridRows()
    {
        QStringList rows;
        for (int r = 0; r < Grid()->rowCount(); ++r) {
            const auto cell = [&](int c) { return Grid()->item(r, c) ? Grid()->item(r, c)->text() : QString(); };
            rows << cell(0) + u'|' + cell(1);
        }
        return rows;
    }
    void UseModem() { Control<QCheckBox>("chkModem")->setChecked(true); }
    void OpenBook()
    {
        UseModem();
        // cmdPhone toggles the panel, so a click on an open book would close it; the check makes a
        // repeated OpenBook harmless.
        if (!window->Connection().IsPhoneBookOpen()) QTest::mouseClick(Control("cmdPhone"), Qt::LeftButton);
        ASSERT_TRUE(Control("fmePhone")->isVisible());
    }
    void Add(const QString& name, const QString& number)
    {
        Control<QLineEdit>("txtPhoneName")->setText(name);
        Control<QLineEdit>("txtPhone")->setText(number);
        QTest::mouseClick(Control("cmdPhoneAdd"), Qt::LeftButton);
    }
    // Selects the row, then clicks Delete. With std::nullopt nothing is queued and the box gives
    // its default answer.
    void Delete(int row, std::optional<Answer> answer = Answer::Yes)
    {
        Grid()->setCurrentCell(row, 0);
        if (answer) boxes.Queue(*answer);
        QTest::mouseClick(Control("cmdPhoneDel"), Qt::LeftButton);
    }

    // File name and content pairs, written by SetUp in this order; a name used twice would leave
    // the later content, since WriteBytes truncates.
    std::vector<std::pair<QString, QByteArray>> filesBeforeLoad;
    QTemporaryDir program;
    QString savedAppPath;
};

// ---- the settings file ----

TEST_F(ProgramFolder, WithoutASettingsFileTheControlsKeepTheirDesignAndClosingWritesOne)
{
    EXPECT_FALSE(Control<QCheckBox>("chkModem")->isChecked());
    EXPECT_TRUE(Control<QComboBox>("cmbPort")->currentText().isEmpty());
    EXPECT_EQ(Control<QComboBox>("cmbBaud")->currentIndex(), -1);
    EXPECT_TRUE(Control<QLineEdit>("txtPhone")->text().isEmpty());
    EXPECT_FALSE(QFile::exists(SettingsPath()));
    EXPECT_EQ(window->FileData(), nullptr) << "reading the settings makes no data-file object";
    CloseWindow();
    // Five "key,value" lines joined by "\r\n" with none after the last. An unticked box is written
    // as 0, while an empty port, baud rate or number leaves nothing after its comma.
    EXPECT_EQ(ReadBytes(SettingsPath()), "Language,0\r\nLoggerPort,\r\nUseModem,0\r\nBaudRate,\r\nDialNumber,");
}

TEST_F(ProgramFolder, ClosingWritesTheControlsAsTheyStand)
{
    QTest::keyClicks(Control<QComboBox>("cmbPort"), QStringLiteral("12"));
    UseModem();
    Control<QComboBox>("cmbBaud")->setCurrentText(QStringLiteral("19200"));
    // The typed hyphen and blank are dropped by the box, so eleven keys give the nine digits
    // 021234567 in the file.
    QTest::keyClicks(Control<QLineEdit>("txtPhone"), QStringLiteral("02-123 4567"));
    CloseWindow();
    EXPECT_EQ(ReadBytes(SettingsPath()),
              "Language,0\r\nLoggerPort,12\r\nUseModem,1\r\nBaudRate,19200\r\nDialNumber,021234567");
    // Closing saves the settings but does not create a phone book that was never changed.
    EXPECT_FALSE(QFile::exists(BookPath()));
}

TEST_F(ProgramFolder, AnotherUserClosingWritesTheSettingsInAFolderOpenToHim)
{
    // The folder is opened to others before the UnprivilegedUser object exists. That object lives
    // to the end of the test body, so it covers the close and the read and is gone before
    // TearDown.
    UnprivilegedUser::OpenFolderTo(program.path(), true);
    UseModem();
    const UnprivilegedUser other;
    CloseWindow();
    EXPECT_TRUE(ReadBytes(SettingsPath()).contains("\r\nUseModem,1\r\n"));
}

// One settings file and the state the controls must show after loading it. The name becomes part
// of the test's name, so it may hold just letters, digits and underscores.
struct SettingsCase {
    const char* name;
    QByteArray file;
    const char* port;
    bool modem;
    // Index in cmbBaud's list; -1 means that no entry is selected.
    int baudEntry;
    const char* number;
};

// Sits in the same namespace as SettingsCase so that GoogleTest finds it; without it a failure
// would dump the struct's raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsAtLoad : public ProgramFolder, public ::testing::WithParamInterface<SettingsCase> {
protected:
    void SetUp() override
    {
        filesBeforeLoad = {{QStringLiteral("PQ71.kxi"), GetParam().file}};
        ProgramFolder::SetUp();
    }
};

TEST_P(SettingsAtLoad, SetTheConnectionControls)
{
    const SettingsCase& c = GetParam();
    EXPECT_EQ(Control<QComboBox>("cmbPort")->currentText(), c.port);
    EXPECT_EQ(Control<QCheckBox>("chkModem")->isChecked(), c.modem);
    EXPECT_EQ(Control("fmeModem")->isVisible(), c.modem);
    EXPECT_EQ(Control<QPushButton>("cmdPort_0")->text(), c.modem ? "Connect" : "Open Port");
    EXPECT_EQ(Control<QPushButton>("cmdPort_1")->text(), c.modem ? "Disconnect" : "Close Port");
    EXPECT_EQ(Control<QComboBox>("cmbBaud")->currentIndex(), c.baudEntry);
    EXPECT_EQ(Control<QLineEdit>("txtPhone")->text(), c.number);
    // The open button follows the port text: "7" enables it, and a case that leaves the port empty
    // disables it.
    EXPECT_EQ(Control("cmdPort_0")->isEnabled(), *c.port != '\0');
    EXPECT_FALSE(Control("fmePhone")->isVisible()) << "the phone book is closed at start";
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Keys may come in another order or be left out, and a bad line does not spoil the others: 14400
// selects no baud entry, yet UseModem,1 beside it still counts. A port of 25 is brought down to
// 16, and "-12.5;ATH" keeps its digits, 125.
INSTANTIATE_TEST_SUITE_P(Table, SettingsAtLoad, ::testing::Values(
    SettingsCase{"AsWritten", "Language,0\r\nLoggerPort,7\r\nUseModem,1\r\nBaudRate,9600\r\nDialNumber,0812345678",
                 "7", true, 3, "0812345678"},
    SettingsCase{"AnotherOrder", "BaudRate,57600\r\nDialNumber,1\r\nUseModem,0\r\nLoggerPort,3", "3", false, 7, "1"},
    SettingsCase{"APortAbove16", "LoggerPort,25", "16", false, -1, ""},
    SettingsCase{"ABaudRateNotInTheList", "BaudRate,14400\r\nUseModem,1", "", true, -1, ""},
    SettingsCase{"ANumberWithOtherCharacters", "DialNumber,-12.5;ATH", "", false, -1, "125"},
    SettingsCase{"GarbageChangesNothing", "\x01\x02,\xff\r\n,,,", "", false, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the phone-book panel ----

TEST_F(ProgramFolder, TheGridHasItsHeadingsAndOpensWithAnEmptyRowOnAnEmptyBook)
{
    EXPECT_EQ(Grid()->horizontalHeaderItem(0)->text(), "Name");
    EXPECT_EQ(Grid()->horizontalHeaderItem(1)->text(), "Phone Number");
    EXPECT_EQ(Grid()->columnWidth(0), 190);
    EXPECT_EQ(Grid()->columnWidth(1), 182);
    EXPECT_EQ(Control("cmdPhone")->toolTip(), "View Phone Book");
    OpenBook();
    // An empty book still shows one blank row, which is a placeholder and not an entry.
    EXPECT_EQ(GridRows(), QStringList{"|"});
    EXPECT_TRUE(Control("cmdPhoneAdd")->isEnabled());
    EXPECT_FALSE(QFile::exists(BookPath())) << "reading the book creates no file";
    QTest::mouseClick(Control("cmdPhone"), Qt::LeftButton);
    EXPECT_FALSE(Control("fmePhone")->isVisible());
}

TEST_F(ProgramFolder, AddStoresEachEntryAndComparesWholeFields)
{
    // Of five adds three are stored. " A " is trimmed to "A", and "12" counts as new although
    // "123" begins with it. The repeated A with 123 and the B without a number are refused, but a
    // number without a name is accepted.
    OpenBook();
    Add(QStringLiteral(" A "), QStringLiteral("123"));
    Add(QStringLiteral("A"), QStringLiteral("12"));
    Add(QStringLiteral("A"), QStringLiteral("123"));  // already there
    Add(QStringLiteral("B"), QString());                // no number
    Add(QString(), QStringLiteral("99"));
    EXPECT_EQ(GridRows(), (QStringList{"A|123", "A|12", "|99"}));
    EXPECT_EQ(ReadBytes(BookPath()), "A,123\r\nA,12\r\n,99");
    EXPECT_EQ(Grid()->currentRow(), 2);
    ASSERT_NE(window->FileData(), nullptr) << "the book's save makes the data-file object";
    EXPECT_FALSE(window->FileData()->IsOpen());
}

TEST_F(ProgramFolder, TheNameBoxRefusesWhatWouldSplitTheBooksLines)
{
    OpenBook();
    auto* name = Control<QLineEdit>("txtPhoneName");
    QTest::keyClicks(name, QStringLiteral("Site, North"));
    EXPECT_EQ(name->text(), "Site North");
    // The comma parts the fields and "\r\n" the lines of the book, so neither may enter a name. An
    // insert is refused whole: the valid 1 beside the tab or the line end is dropped with it.
    name->insert(QStringLiteral("\t1"));
    name->insert(QStringLiteral("1\r\n"));
    EXPECT_EQ(name->text(), "Site North");
    name->clear();
    QTest::keyClicks(name, QStringLiteral("#(7) a-b"));
    EXPECT_EQ(name->text(), "#(7) a-b");
    EXPECT_EQ(name->maxLength(), 20);
}

TEST_F(ProgramFolder, ThePhoneNumberBoxKeepsDigitsOnly)
{
    UseModem();
    auto* phone = Control<QLineEdit>("txtPhone");
    QTest::keyClicks(phone, QStringLiteral("+66-2.5 x9"));
    EXPECT_EQ(phone->text(), "66259");
    EXPECT_EQ(phone->maxLength(), 20);
    // A text set from outside the keys is cleaned when the box loses the focus.
    phone->setFocus();
    phone->setText(QStringLiteral("-12.5"));
    // Moving the focus is what triggers the cleaning, so the phone box had to hold it first;
    // "-12.5" then becomes "125".
    Control<QComboBox>("cmbBaud")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(phone->text(), "125");
}

TEST_F(ProgramFolder, TheTwentiethEntryDisablesAddAndADeleteEnablesItAgain)
{
    OpenBook();
    for (int i = 1; i <= 19; ++i) Add(QStringLiteral("N%1").arg(i), QString::number(i));
    EXPECT_TRUE(Control("cmdPhoneAdd")->isEnabled());
    Add(QStringLiteral("N20"), QStringLiteral("20"));
    EXPECT_EQ(Grid()->rowCount(), 20);
    EXPECT_FALSE(Control("cmdPhoneAdd")->isEnabled());
    // Rows count from 0 and the names from 1, so row 4 is N5. After the delete row 4 holds N6 and
    // stays selected.
    Delete(4);
    EXPECT_TRUE(Control("cmdPhoneAdd")->isEnabled());
    EXPECT_EQ(Grid()->rowCount(), 19);
    EXPECT_FALSE(GridRows().contains("N5|5"));
    EXPECT_EQ(Grid()->currentRow(), 4) << "the row after takes the deleted one's place";
}

TEST_F(ProgramFolder, DeleteAsksWithYesAsDefault)
{
    OpenBook();
    Add(QStringLiteral("Office"), QStringLiteral("021"));
    Add(QStringLiteral("Site"), QStringLiteral("0812"));
    Delete(1, Answer::No);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const MessageBox::Request& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, "Will you delete this telephone number ?\r\n\r\nName\tSite\r\nNumber\t0812");
    EXPECT_EQ(box.caption, "Tovak PQ71, Delete Dial Number");
    EXPECT_EQ(box.icon, MessageBox::Icon::Exclamation);
    EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNo);
    // Button 1 is Yes, as the delete below shows: it queues no answer and the entry goes.
    EXPECT_EQ(box.defaultButton, 1);
    EXPECT_EQ(GridRows(), (QStringList{"Office|021", "Site|0812"}));

    Delete(1, std::nullopt);  // the default answer
    EXPECT_EQ(GridRows(), QStringList{"Office|021"});
    EXPECT_EQ(Grid()->currentRow(), 0) << "the last row deleted: the one before is selected";
    EXPECT_EQ(ReadBytes(BookPath()), "Office,021");
}

TEST_F(ProgramFolder, DeletingTheOnlyEntryLeavesOneEmptyRowSelected)
{
    OpenBook();
    Add(QStringLiteral("Office"), QStringLiteral("021"));
    Delete(0);
    EXPECT_EQ(GridRows(), QStringList{"|"});
    EXPECT_EQ(Grid()->currentRow(), 0);
    // The blank row is saved as an entry with two empty fields, which leaves a lone comma in the
    // file.
    EXPECT_EQ(ReadBytes(BookPath()), ",");
    // Forgets the box of the first delete, so that the check below sees just what the second one
    // raises.
    boxes.Clear();
    Delete(0);
    EXPECT_TRUE(boxes.Boxes().empty()) << "nothing to delete";
}

class BookAtHand : public ProgramFolder {
protected:
    void SetUp() override
    {
        QByteArray book;
        for (int i = 1; i <= 23; ++i) book += "Site " + QByteArray::number(i) + ",0" + QByteArray::number(i) + "\r\n";
        // Two odd lines follow the 23 regular ones, one with an extra comma and one with none.
        // They make 25 lines, and both lie past the twenty that the grid shows.
        book += "Odd, name,555\r\nplain";
        filesBeforeLoad = {{QStringLiteral("Phone_Book.kxi"), book}};
        ProgramFolder::SetUp();
    }
};

TEST_F(BookAtHand, ABookOfMoreThanTwentyShowsItsFirstTwentyAndTheNextSaveKeepsThem)
{
    OpenBook();
    ASSERT_EQ(Grid()->rowCount(), 20);
    EXPECT_EQ(GridRows().front(), "Site 1|01");
    EXPECT_EQ(GridRows().back(), "Site 20|020");
    EXPECT_FALSE(Control("cmdPhoneAdd")->isEnabled());
    Delete(0);
    const QByteArray saved = ReadBytes(BookPath());
    EXPECT_TRUE(saved.startsWith("Site 2,02\r\n"));
    EXPECT_TRUE(saved.endsWith("\r\nSite 20,020"));
    // Nineteen entries remain after the delete, so there are 18 line ends between them. Site 21
    // does not move up into the free place; the save writes the grid's entries.
    EXPECT_EQ(saved.count("\r\n"), 18);
}

TEST_F(BookAtHand, ADoubleClickOrEnterPicksTheNameAndNumber)
{
    OpenBook();
    Grid()->setCurrentCell(2, 1);
    // visualItemRect answers in viewport coordinates, so the mouse events go to the viewport and
    // not to the grid itself.
    const QRect cell = Grid()->visualItemRect(Grid()->item(2, 1));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Control<QLineEdit>("txtPhoneName")->text(), "Site 3");
    EXPECT_EQ(Control<QLineEdit>("txtPhone")->text(), "03");
    Grid()->setCurrentCell(7, 0);
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(Control<QLineEdit>("txtPhoneName")->text(), "Site 8");
    EXPECT_EQ(Control<QLineEdit>("txtPhone")->text(), "08");
}

TEST_F(ProgramFolder, APickedNumberKeepsOnlyItsDigits)
{
    // Written after the window has loaded, which is early enough because the book is read when the
    // panel opens.
    WriteBytes(BookPath(), "Depot,+66 (2) 555-1\r\nYard,12.5");
    OpenBook();
    for (const auto& [row, number] : {std::pair{0, "6625551"}, std::pair{1, "125"}}) {
        Grid()->setCurrentCell(row, 0);
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Enter);
        EXPECT_EQ(Control<QLineEdit>("txtPhone")->text(), number);
    }
}

TEST_F(BookAtHand, TheDeleteKeyDeletesTheSelectedEntry)
{
    OpenBook();
    Grid()->setCurrentCell(0, 0);
    Grid()->setFocus();
    // No answer is queued here, so the box's default Yes carries the delete through.
    QTest::keyClick(Grid(), Qt::Key_Delete);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(GridRows().front(), "Site 2|02");
}

TEST_F(ProgramFolder, RenderTheConnectionTabWithThePhoneBookOpen)
{
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    OpenBook();
    Control<QComboBox>("cmbBaud")->setCurrentText(QStringLiteral("9600"));
    Add(QStringLiteral("Pump station"), QStringLiteral("021234567"));
    Add(QStringLiteral("Reservoir North"), QStringLiteral("0812345678"));
    // Lets pending layout and paint events run before the window is grabbed. The picture is for
    // looking at; the test checks that it could be saved.
    QCoreApplication::processEvents();
    const QString path = QStringLiteral(PQ71_RENDER_DIR "/connection-phonebook.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace
