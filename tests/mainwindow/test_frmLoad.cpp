// The load dialog through the real window against a modelled logger: the range and the
// times it offers, the record-count poll, the checks of OK, Cancel, Abort and the window
// manager's close, the progress view with its caption, and a look at both modes.
#include "MainWindowFixture.h"

#include "LoggerModel.h"
#include "LoggerPanel.h"
#include "ModuleError.h"
#include "PtyLogger.h"
#include "frmLoad.h"
#include "pq71Logger.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <functional>

using State = LoggerModel::State;

namespace {

// The content is no data file; the tests that use this only need a file of that name to exist.
void WriteFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// Repeats after 1000 records: 0 gives 409, 999 gives 1408 and 1000 gives 409 again, so the value
// always fits 16 bits.
quint16 Raw(qint64 r)
{
    return quint16(0x0199 + r % 1000);
}

// Connects the window's own port to a modelled logger, so the dialog reads it through the same
// exchange as in use. A test sets the model's state, opens the dialog with OpenForLoad and then
// works its controls by name.
class LoadDialog : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The model is attached before the port opens on the device, so that it is there to answer
        // the first command.
        model.AttachTo(pty);
        // Only the number shown to the user, as in "from COM4"; the connection itself goes to the
        // pty's device path below.
        window->Port().setCommPort(4);
        OpenPortOn(pty.DevicePath());
        window->Logger()->setTimeout(1000);
        // Points the dialog at the test's own folder, so its list of names and its replace
        // question depend only on files the test writes.
        window->LoggerTab().SetLoadFolder(dataFolder.path() + u'/');
    }

    void TearDown() override
    {
        // Closes the port while the pty and the window both still exist.
        if (window->Port().PortOpen()) window->Port().setPortOpen(false);
        // The factor is shared by the whole program, so it is set to 1.0 for whatever test runs
        // next.
        mdlMain::SetDelayFactor(1.0);
        MainWindowTest::TearDown();
    }

    frmLoad& dialog() { return window->LoadDialog(); }
    template <class T = QWidget>
    T* Part(const char* name)
    {
        T* part = dialog().findChild<T*>(QString::fromLatin1(name));
        // An EXPECT, since ASSERT only works in a function returning void; the message names the
        // control that was not found.
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    QString Text(const char* name) { return Part<QLineEdit>(name)->text(); }
    QString Label(const char* name) { return Part<QLabel>(name)->text(); }

    // What Load Data does before it shows the dialog: the range offered as the logger's
    // pointers describe it, then the dialog's reading of the logger.
    void OpenForLoad(const std::function<void(State&)>& change)
    {
        model.Change(change);
        pq71Logger& logger = *window->Logger();
        // The model has just been changed, so the configuration is read again before the range
        // below is taken from the logger.
        logger.ReadConfigMain();
        dialog().Setup(false);
        dialog().dBegin = 1;
        dialog().dEnd = logger.LastRecord();
        // Once the memory has rolled over, the oldest records are gone and the range starts later:
        // with a last record of 500 and 200 records held it begins at 500 - 200 + 1 = 301.
        if (logger.Rolled() && logger.RecordMode() == 1) dialog().dBegin = dialog().dEnd - logger.RecordCount() + 1;
        dialog().ktObj = window->Logger();
        // Comes after the range and the logger are set, because it reads the logger to fill in
        // their times.
        dialog().GetTime();
        dialog().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    }

    // Replaces the whole text without key events. The time beside the box still follows, as it
    // depends on the text changing and not on typing.
    void Type(const char* box, const QString& text)
    {
        Part<QLineEdit>(box)->setText(text);
    }
    void Name(const QString& name) { Part<QComboBox>("cmbFile")->setEditText(name); }
    void ClickOK() { Part<QPushButton>("cmdOK")->click(); }

    void ToProgress(const QString& phase)
    {
        // The phase is set before the view is prepared, because the heading is worded from it.
        dialog().setLoadPhase(phase);
        dialog().setValue(0);
        dialog().PrepareLoading();
        dialog().show();
    }

    // Declared before the pty, so it is destroyed after it and the pty never outlives the model
    // that answers for it.
    LoggerModel model;
    PtyLogger pty;
};

// A logger that has stopped with 2000 records taken 2 seconds apart, the common starting state of
// these tests.
void FullStop2000(State& s)
{
    s.Record(2000, Raw);
    s.SetStoreTime(2);
}

TEST_F(LoadDialog, AFullStopLoggerOffersItsRecordsWithTheirTimes)
{
    WriteFile(dataFolder.filePath("old.csv"));
    WriteFile(dataFolder.filePath("OTHER.CSV"));
    WriteFile(dataFolder.filePath("notes.txt"));
    OpenForLoad(FullStop2000);

    EXPECT_EQ(dialog().windowTitle(), "PQ71 : Load Data");
    EXPECT_EQ(Label("labRecCount"), "2000");
    EXPECT_EQ(Text("txtStart"), "1");
    EXPECT_EQ(Text("txtStop"), "2000");
    EXPECT_EQ(Text("txtTimeStart"), "15/03/2008  12:00:00");
    // The first record lies at 12:00:00, so record 2000 is 1999 * 2 = 3998 seconds later, which is
    // 1:06:38.
    EXPECT_EQ(Text("txtTimeStop"), "15/03/2008  13:06:38");
    EXPECT_EQ(Label("labRecStart"), "15/03/2008  12:00:00");
    EXPECT_EQ(Label("labRecStop"), "15/03/2008  13:06:38");
    // The logger is not recording, so the count cannot grow and nothing is polled.
    EXPECT_FALSE(dialog().RecordPollTimer().isActive());
    QComboBox* files = Part<QComboBox>("cmbFile");
    // The two data files are listed without their extension, whichever case it is written in, and
    // the text file is left out. No name is chosen in advance.
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->itemText(0), "old");
    EXPECT_EQ(files->itemText(1), "OTHER");
    EXPECT_TRUE(files->currentText().isEmpty());
    EXPECT_FALSE(Part("fmeProgress")->isVisible());
    EXPECT_TRUE(Part<QPushButton>("cmdOK")->isEnabled());

    dialog().Setup(true);
    EXPECT_EQ(dialog().windowTitle(), "PQ71 : Recover Data");
}

// The count is expected in both the label and the stop box.
struct OfferCase {
    const char* name;
    std::function<void(State&)> change;
    const char* count;
    const char* firstTime;  // labRecStart
    bool polling;
};

// Found by GoogleTest when it reports a case, which then shows the name instead of the raw bytes
// of the struct.
void PrintTo(const OfferCase& c, std::ostream* os)
{
    *os << c.name;
}

class Offers : public LoadDialog, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, TheRecordsTheMemoryHolds)
{
    OpenForLoad(GetParam().change);
    EXPECT_EQ(Label("labRecCount"), GetParam().count);
    EXPECT_EQ(Text("txtStop"), GetParam().count);
    EXPECT_EQ(Label("labRecStart"), GetParam().firstTime);
    EXPECT_EQ(dialog().RecordPollTimer().isActive(), GetParam().polling);
}

// In both rolled cases 131528 - 130528 = 1000 records have been overwritten, so the first time is
// 1000 * 2 = 2000 seconds, or 33:20, after 12:00:00. While recording, one record fewer is offered
// and the poll runs.
INSTANTIATE_TEST_SUITE_P(
    Memories, Offers,
    ::testing::Values(
        OfferCase{"FullStop", FullStop2000, "2000", "15/03/2008  12:00:00", false},
        // 131528 records written into a memory of 130528: the oldest held is record 1001.
        OfferCase{"RolledIdle",
                  [](State& s) {
                      s.RollOver(131528, Raw);
                      s.SetStoreTime(2);
                      s.ready = false;
                  },
                  "130528", "15/03/2008  12:33:20", false},
        OfferCase{"RolledRecording",
                  [](State& s) {
                      s.RollOver(131528, Raw);
                      s.SetStoreTime(2);
                      s.ready = false;
                      s.recording = true;
                  },
                  "130527", "15/03/2008  12:33:20", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Still recording, so the dialog starts its poll; the last of the 100 records lies 99 * 2 = 198
// seconds after the first.
void Recording100(State& s)
{
    s.Record(100, Raw);
    s.SetStoreTime(2);
    s.ready = false;
    s.recording = true;
}

TEST_F(LoadDialog, ThePollFollowsNewRecordsWhileTheLoggerRecords)
{
    OpenForLoad(Recording100);
    ASSERT_TRUE(dialog().RecordPollTimer().isActive());
    model.Change([](State& s) { s.recordCount = 104; });
    // Nothing touches the dialog here. The wait runs the event loop, so the poll timer itself has
    // to bring in the new count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog().dEnd == 104; }, 4000));
    EXPECT_EQ(Label("labRecCount"), "104");
    // Record 104 is 103 * 2 = 206 seconds after the first, so 12:03:26.
    EXPECT_EQ(Label("labRecStop"), "15/03/2008  12:03:26");
    // The stop box keeps its number; the range may be widened by hand.
    EXPECT_EQ(Text("txtStop"), "100");
    Type("txtStop", "104");
    EXPECT_EQ(Text("txtTimeStop"), "15/03/2008  12:03:26");
}

// OK while the poll waits for its reply: the poll's exchange ends before the dialog
// returns, and the range the user chose is not moved by it.
TEST_F(LoadDialog, OKWhileThePollWaitsKeepsTheChosenRange)
{
    OpenForLoad(Recording100);
    // Holds back the reply to the poll, which leaves time to press OK while it is awaited.
    model.Distort("#RL", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Reply{{reply, 400}}; });
    model.Change([](State& s) { s.recordCount = 110; });
    // Forgets the commands sent while opening, so that the first one logged from here on is the
    // poll's.
    pty.ClearLog();
    Name("target");
    // OK once the poll's command is on the line, while the poll waits for its reply.
    bool polled = false;
    QTimer okWhenPolled;
    okWhenPolled.setInterval(10);
    QObject::connect(&okWhenPolled, &QTimer::timeout, &dialog(), [&] {
        if (pty.Commands().empty()) return;
        // Stopped before the click, because handling OK may run events again and a second tick
        // would press it twice.
        okWhenPolled.stop();
        polled = true;
        ClickOK();
    });
    okWhenPolled.start();
    // OpenForLoad has already shown the dialog; it is hidden so that exec() shows it anew and
    // returns its result.
    dialog().hide();
    const int result = dialog().exec();
    EXPECT_TRUE(polled);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog().bSet);
    EXPECT_FALSE(dialog().RecordPollTimer().isActive());
    // The model already holds 110 records, yet the late reply must not move the end the user
    // accepted.
    EXPECT_EQ(dialog().dEnd, 100);
    EXPECT_EQ(Text("txtStop"), "100");
    EXPECT_FALSE(window->IsExchangeRunning());
    // Nothing of the poll is left on the line.
    const std::vector<PtyLogger::Received> got = pty.ReceivedCommands();
    // One command only, and its reply was fully sent before exec() returned.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_LE(got[0].replyDone, PtyLogger::Clock::now());
}

// ---- OK, Cancel, Abort ----

struct OKCase {
    const char* name;
    const char* file;
    const char* start;
    const char* stop;
    const char* box;  // "" none
    const char* startAfter;
    const char* stopAfter;
};

void PrintTo(const OKCase& c, std::ostream* os)
{
    *os << c.name;
}

class OKChecks : public LoadDialog, public ::testing::WithParamInterface<OKCase> {};

// Enter commits through OK, which cleans the name, runs both clamps and takes only a
// range of the records offered.
TEST_P(OKChecks, EnterInTheRangeBox)
{
    OpenForLoad(FullStop2000);
    const OKCase& c = GetParam();
    Name(QString::fromLatin1(c.file));
    Type("txtStart", QString::fromLatin1(c.start));
    Type("txtStop", QString::fromLatin1(c.stop));
    Part<QLineEdit>("txtStop")->setFocus();
    QTest::keyClick(Part<QLineEdit>("txtStop"), Qt::Key_Return);

    // A refused OK shows one message and leaves the dialog open with bSet false, so the user can
    // correct the entry.
    const bool refused = *c.box != '\0';
    ASSERT_EQ(boxes.Boxes().size(), refused ? 1u : 0u);
    if (refused) {
        EXPECT_EQ(boxes.Boxes()[0].text, c.box);
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71");
    }
    EXPECT_EQ(dialog().isVisible(), refused);
    EXPECT_EQ(dialog().bSet, !refused);
    EXPECT_EQ(Text("txtStart"), c.startAfter);
    EXPECT_EQ(Text("txtStop"), c.stopAfter);
}

// A start of 0 becomes 1, a stop of 99999 becomes 2000, and 900 to 20 becomes the single record 20
// to 20. Only 0 to 0 is left outside the records and refused.
INSTANTIATE_TEST_SUITE_P(
    Table, OKChecks,
    ::testing::Values(OKCase{"AsOffered", "new", "1", "2000", "", "1", "2000"},
                      OKCase{"NoName", "", "1", "2000", "No available file .", "1", "2000"},
                      OKCase{"BlanksOnly", "   ", "1", "2000", "No available file .", "1", "2000"},
                      OKCase{"StartZero", "new", "0", "2000", "", "1", "2000"},
                      OKCase{"StartAfterStop", "new", "900", "20", "", "20", "20"},
                      OKCase{"StopPastTheRecords", "new", "5", "99999", "", "5", "2000"},
                      OKCase{"NoRange", "new", "0", "0", "The record range must lie within 1 and 2000 .", "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadDialog, AnExistingReadOnlyFileAsksBeforeItIsReplaced)
{
    const QString path = dataFolder.filePath("site.csv");
    WriteFile(path);
    // Being read-only changes nothing at this point: the same question is asked, and Yes is
    // accepted.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    OpenForLoad(FullStop2000);
    Name(QStringLiteral("site"));
    ClickOK();  // answered with the default: No
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const MessageBox::Request& q = boxes.Boxes()[0];
    EXPECT_EQ(q.text, "This folder already contains a file named 'site.csv'.\r\n\r\nWould you like to replace the existing file?");
    EXPECT_EQ(q.caption, "Tovak PQ71, File Already Exist");
    EXPECT_EQ(q.buttons, MessageBox::Buttons::YesNo);
    // The second button is No, so pressing Enter without reading does not replace the file.
    EXPECT_EQ(q.defaultButton, 2);
    EXPECT_TRUE(dialog().isVisible());
    // After No the typed name is still there to be changed.
    EXPECT_EQ(Part<QComboBox>("cmbFile")->currentText(), "site");

    // A queued answer goes to the next box; with none queued the box takes its default.
    boxes.Queue(MessageBox::Answer::Yes);
    ClickOK();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(dialog().bSet);
    EXPECT_EQ(dialog().FileName(), "site");
}

enum class Leave { CancelButton, Escape, WindowManager };

class EditModeClose : public LoadDialog, public ::testing::WithParamInterface<Leave> {};

TEST_P(EditModeClose, IsCancel)
{
    // A recording logger is used so that the poll is running and the close has something to stop.
    // A name is filled in too, so that only the way of leaving makes this a cancel.
    OpenForLoad(Recording100);
    Name(QStringLiteral("x"));
    switch (GetParam()) {
    case Leave::CancelButton:
        Part<QPushButton>("cmdCancel")->click();
        break;
    case Leave::Escape:
        // Sent to a text box, not the dialog, to show that the box passes Escape on.
        QTest::keyClick(Part<QLineEdit>("txtStart"), Qt::Key_Escape);
        break;
    case Leave::WindowManager:
        dialog().close();
        break;
    }
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_FALSE(dialog().bSet);
    EXPECT_FALSE(dialog().RecordPollTimer().isActive());
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, EditModeClose,
                         ::testing::Values(Leave::CancelButton, Leave::Escape, Leave::WindowManager));

TEST_F(LoadDialog, StepKeysAndLeavingTheBoxes)
{
    OpenForLoad(FullStop2000);
    QLineEdit* start = Part<QLineEdit>("txtStart");
    QLineEdit* stop = Part<QLineEdit>("txtStop");
    Type("txtStop", "30");
    // Goes from 30 to the last record and no further, as the step is held within the records
    // offered.
    QTest::keyClick(stop, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(stop->text(), "2000");
    QTest::keyClick(stop, Qt::Key_Up, Qt::ControlModifier);  // Ctrl: no step
    EXPECT_EQ(stop->text(), "2000");
    start->setFocus();
    // Stepping up leaves the new number selected, so typing afterwards replaces it.
    QTest::keyClick(start, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(start->text(), "2000");
    EXPECT_EQ(start->selectedText(), "2000");
    QTest::keyClick(start, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(start->text(), "1");
    // Typing 0 shows "Out of Length"; leaving the box makes it 1.
    start->selectAll();
    QTest::keyClicks(start, "0");
    EXPECT_EQ(Text("txtTimeStart"), "Out of Length");
    // Moving the focus away is what corrects the number; while it is being typed the 0 is left
    // alone.
    stop->setFocus();
    EXPECT_EQ(start->text(), "1");
    EXPECT_EQ(Text("txtTimeStart"), "15/03/2008  12:00:00");
    // The time boxes take no typing.
    QTest::keyClicks(Part<QLineEdit>("txtTimeStop"), "9");
    EXPECT_EQ(Text("txtTimeStop"), "15/03/2008  13:06:38");
}

// ---- progress mode ----

TEST_F(LoadDialog, ProgressModeShowsThePhaseThePortAndThePercentage)
{
    OpenForLoad(FullStop2000);
    dialog().hide();
    ToProgress(QStringLiteral("Loading"));
    EXPECT_EQ(Label("labHead"), "Now loading data from COM4");
    EXPECT_TRUE(Part("fmeProgress")->isVisible());
    EXPECT_FALSE(Part<QPushButton>("cmdOK")->isEnabled());
    EXPECT_TRUE(Part<QPushButton>("cmdAbort")->isEnabled());
    EXPECT_FALSE(Part("fmeRecord")->isEnabled());

    dialog().OnPrepareProgress(1000);
    EXPECT_EQ(dialog().Max, 1000);
    const QString before = dialog().windowTitle();
    // Halves round to the even neighbour: 5 of 1000 is 0.5 % and gives 0, while 15 of 1000 is 1.5
    // % and gives 2.
    dialog().OnProgressUpDate(5);  // 0.5 % rounds to 0: nothing changes
    EXPECT_EQ(dialog().windowTitle(), before);
    dialog().OnProgressUpDate(15);
    EXPECT_EQ(dialog().windowTitle(), "PQ71 : 2 % Loading Data");
    EXPECT_EQ(Part<QProgressBar>("pgbLoad")->value(), 2);
    dialog().OnProgressUpDate(1001);  // past Max: ignored
    EXPECT_EQ(Part<QProgressBar>("pgbLoad")->value(), 2);
    dialog().OnProgressUpDate(1000);
    EXPECT_EQ(dialog().windowTitle(), "PQ71 : 100 % Loading Data");

    // The same view serves the recovery; only the phase changes the wording.
    ToProgress(QStringLiteral("Recovering"));
    EXPECT_EQ(Label("labHead"), "Now recovering data from COM4");
}

TEST_F(LoadDialog, TheCalculatingPhaseCannotBeAbortedOrClosed)
{
    OpenForLoad(FullStop2000);
    dialog().hide();
    ToProgress(QStringLiteral("Loading"));
    // An empty stage name leaves the phase as it is.
    dialog().OnLoadStageChanged(QString());  // the download starts: no change
    EXPECT_EQ(dialog().LoadPhase(), "Loading");
    dialog().OnLoadStageChanged(QStringLiteral("Calculating"));
    dialog().OnPrepareProgress(1999);
    EXPECT_EQ(Label("labHead"), "Now calculating data from COM4");
    EXPECT_FALSE(Part<QPushButton>("cmdAbort")->isEnabled());
    EXPECT_FALSE(Part("labProgress")->isVisible());
    // In this phase both ways of closing are ignored without even a question, unlike during
    // loading.
    dialog().close();
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(boxes.Boxes().empty());
    // 999 of 1999 is 49.97 %, shown as 50.
    dialog().OnProgressUpDate(999);
    EXPECT_EQ(dialog().windowTitle(), "PQ71 : 50 % Calculating Data");
}

enum class AbortBy { Button, Escape, WindowManager };

class Aborting : public LoadDialog, public ::testing::WithParamInterface<AbortBy> {};

TEST_P(Aborting, AsksFirstAndYesStopsTheDownload)
{
    OpenForLoad(FullStop2000);
    dialog().hide();
    ToProgress(QStringLiteral("Loading"));
    // Called twice in each case, first answered No and then Yes.
    auto ask = [&] {
        switch (GetParam()) {
        case AbortBy::Button:
            Part<QPushButton>("cmdAbort")->click();
            break;
        case AbortBy::Escape:
            QTest::keyClick(&dialog(), Qt::Key_Escape);
            break;
        case AbortBy::WindowManager:
            dialog().close();
            break;
        }
    };
    // Cleared first, so that the flag found set at the end can only come from the answer Yes.
    window->Logger()->setAbortLoad(false);
    ask();  // the default: No
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Are you sure to abort data loading ?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Abort Load");
    EXPECT_EQ(boxes.Boxes()[0].defaultButton, 2);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_FALSE(window->Logger()->AbortLoad());

    boxes.Queue(MessageBox::Answer::Yes);
    ask();
    EXPECT_FALSE(dialog().isVisible());
    // Yes hides the dialog and sets the logger's abort flag. No download runs here, so the flag is
    // all there is to check.
    EXPECT_TRUE(window->Logger()->AbortLoad());
}

INSTANTIATE_TEST_SUITE_P(Ways, Aborting, ::testing::Values(AbortBy::Button, AbortBy::Escape, AbortBy::WindowManager));

TEST_F(LoadDialog, ProgressFailuresAreShownAndNeverRaised)
{
    OpenForLoad(FullStop2000);
    dialog().hide();
    ToProgress(QStringLiteral("Loading"));
    // With Max and Min both 0 there is no range to take a percentage of. The failure must end in a
    // message box, because the handler is called in the middle of a download.
    dialog().Max = 0;
    dialog().Min = 0;
    EXPECT_NO_THROW(dialog().OnProgressUpDate(0));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Critical);
    EXPECT_NO_THROW(dialog().ShowLoggerPicture(QStringLiteral("pq71")));
    // The picture lookup is different: an unknown name does raise an error to the caller.
    EXPECT_THROW(dialog().ShowLoggerPicture(QStringLiteral("pq99")), ModuleError);
}

TEST_F(LoadDialog, RenderBothModes)
{
    WriteFile(dataFolder.filePath("site.csv"));
    OpenForLoad(FullStop2000);
    Name(QStringLiteral("site"));
    // Lets the dialog lay itself out and paint before it is grabbed.
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    EXPECT_TRUE(dialog().grab().save(QStringLiteral(PQ71_RENDER_DIR "/load-edit.png")));
    dialog().hide();
    ToProgress(QStringLiteral("Loading"));
    dialog().ShowLoggerPicture(QStringLiteral("pq71"));
    dialog().OnPrepareProgress(100);
    dialog().OnProgressUpDate(42);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog().grab().save(QStringLiteral(PQ71_RENDER_DIR "/load-progress.png")));
    // With a maximum of 100 the value is the percentage itself.
    EXPECT_EQ(dialog().windowTitle(), "PQ71 : 42 % Loading Data");
}

}  // namespace
