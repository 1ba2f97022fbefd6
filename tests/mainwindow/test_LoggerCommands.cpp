// The logger commands through the real window against a modelled PQ71 on a
// pseudo-terminal: each command's commands on the wire, with and without a password,
// answered yes and no; the failure routing; the hold behind a live read; the one
// exchange at a time; the password dialog; the live read.
#include "LoggerLinkFixture.h"

#include "ControlTag.h"
#include "DesktopLinks.h"
#include "LiveRead.h"
#include "LoggerModel.h"
#include "LoggerPanel.h"
#include "PtyLogger.h"
#include "frmPass.h"
#include "frmSetTime.h"
#include "mdlFormWidgets.h"
#include "pq71Logger.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace {

using Answer = MessageBox::Answer;
using State = LoggerModel::State;
using Seq = QStringList;

// How the password dialog is answered when it shows.
struct DialogAnswer {
    // CloseBox closes the window itself, which takes another way through the dialog than a click
    // on cmdCancel.
    enum How { Ok, Cancel, CloseBox };
    // Not explicit, so that the case tables can write {"pw1"} or {"pw1", DialogAnswer::Cancel} for
    // an answer.
    DialogAnswer(const char* password, How how_ = Ok, const char* newPassword = "", const char* confirmation = "")
        : pass(QString::fromLatin1(password)),
          how(how_),
          newPass(QString::fromLatin1(newPassword)),
          confirm(QString::fromLatin1(confirmation))
    {
    }
    QString pass;
    How how = Ok;
    QString newPass;
    QString confirm;
};

// Trigger does not return while a command shows a modal dialog, so the test body cannot answer it.
// dialogTimer does that from the dialog's own event loop, taking the answers from dialogAnswers,
// which a test fills before it triggers the command.
class LoggerCommandsTest : public LoggerLinkTest {
protected:
    void SetUp() override
    {
        LoggerLinkTest::SetUp();
        dialogTimer.setInterval(10);
        QObject::connect(&dialogTimer, &QTimer::timeout, [this] { AnswerDialog(); });
        dialogTimer.start();
    }

    void TearDown() override
    {
        // Stopped before the base class takes its parts down, so that no tick looks at dialogs in
        // the middle of that.
        dialogTimer.stop();
        LoggerLinkTest::TearDown();
    }

    // The commands a piece of work sends, CRs dropped.
    Seq Record(const std::function<void()>& work)
    {
        // Drops what was sent earlier, so the result holds the commands of this work alone.
        pty.ClearLog();
        work();
        return Sent();
    }
    Seq Sent()
    {
        Seq out;
        for (const QByteArray& c : pty.Commands()) out << QString::fromLatin1(c).trimmed();
        return out;
    }

    // Sets the password through the logger object and not through the dialog. The commands this
    // sends are removed from the log.
    void SetPassword(const QString& password)
    {
        logger().LetPassword(password);
        pty.ClearLog();
    }

    // The name is looked up as a menu entry first and taken as a button when there is no such
    // entry, so one string in a case table can stand for either.
    void Trigger(const char* name)
    {
        if (QAction* entry = window->findChild<QAction*>(QString::fromLatin1(name))) {
            // QAction::trigger does nothing on a disabled entry. Enabling it first lets a test
            // start a command that the menu would not offer in that state, such as Stop Record on
            // a stopped logger.
            entry->setEnabled(true);
            entry->trigger();
        } else {
            // Buttons are not enabled by force: click() on a disabled one does nothing, so the
            // state has to offer the command.
            Control<QPushButton>(name)->click();
        }
    }

    // The status shown from the logger, as after a Load Config.
    void ShowStatus()
    {
        // The logger object reads the settings first, then the window shows them. The boxes and
        // commands of this preparation are cleared, so a test counts its own from zero.
        logger().ReadConfig();
        window->ShowLoggerSettings();
        boxes.Clear();
        pty.ClearLog();
    }

    // Runs on each tick and does nothing unless a clock or password dialog is the active modal
    // widget.
    void AnswerDialog()
    {
        // The clock dialog closes once it is up (it has then read the logger's clock).
        if (auto* clock = qobject_cast<frmSetTime*>(QApplication::activeModalWidget())) {
            // Until the dialog is the active window it is left alone, and a later tick tries
            // again.
            if (clock->isActiveWindow()) clock->reject();
            return;
        }
        auto* dialog = qobject_cast<frmPass*>(QApplication::activeModalWidget());
        // qobject_cast gives null for null and for other widgets, so ticks without a password
        // dialog end here.
        if (!dialog || !dialog->isVisible()) return;
        // Counts showings and not dialogs: a dialog that comes back after a wrong password counts
        // again.
        ++dialogsShown;
        dialogTitles << dialog->windowTitle();
        // A dialog no test expected is cancelled, as the command would otherwise wait for ever. It
        // has been counted by then, so a check of dialogsShown still sees it.
        if (dialogAnswers.empty()) {
            dialog->reject();
            return;
        }
        // Copied and not referenced, because the erase below would leave a reference to the front
        // element dangling. The answer is off the list before the click, so it cannot be used for
        // a second dialog.
        const DialogAnswer a = dialogAnswers.front();
        dialogAnswers.erase(dialogAnswers.begin());
        // findChild also finds hidden boxes, so the two boxes for the new password can be filled
        // in check mode too. setText passes by the handling of typed keys, as a paste would.
        dialog->findChild<QLineEdit*>(QStringLiteral("txtPass"))->setText(a.pass);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtNewPass"))->setText(a.newPass);
        dialog->findChild<QLineEdit*>(QStringLiteral("txtConfirmPass"))->setText(a.confirm);
        if (a.how == DialogAnswer::Ok)
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        else if (a.how == DialogAnswer::Cancel)
            dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        else
            dialog->close();
    }

    QStringList Captions() const
    {
        QStringList out;
        for (const auto& b : boxes.Boxes()) out << b.caption;
        return out;
    }
    QStringList Texts() const
    {
        QStringList out;
        for (const auto& b : boxes.Boxes()) out << b.text;
        return out;
    }

    // No command went out before the reply to the one before it was complete, or, after
    // a command that got no reply, before the reply timeout had passed. The program counts
    // that timeout from its write, which the logger hears late by the pty's and a loaded
    // machine's delay: a quarter of it is left for that.
    void ExpectOneAtATime()
    {
        const auto received = pty.ReceivedCommands();
        // With a timeout of 1000 ms the next command may come 750 ms after an unanswered one at
        // the earliest.
        const auto timeout = std::chrono::milliseconds(logger().Timeout() * 3 / 4);
        // Each command is compared with the one before it, so the first has no check of its own
        // and an empty log passes.
        for (std::size_t i = 1; i < received.size(); ++i) {
            const auto& before = received[i - 1];
            // A reply that was sent ends after its command arrived. An end that is not later than
            // the arrival means that there was no reply.
            const bool silent = before.replyDone <= before.at;
            EXPECT_GE(received[i].at, silent ? before.at + timeout : before.replyDone)
                << received[i].command.constData() << " after " << before.command.constData()
                << (silent ? " (no reply)" : "");
        }
    }

    QTimer dialogTimer;
    // Used from the front, one for each showing of the dialog.
    std::vector<DialogAnswer> dialogAnswers;
    int dialogsShown = 0;
    QStringList dialogTitles;
};

// ---- the commands on the wire ----

// The pieces of the expected sequences, recorded from the logger object itself.
struct Pieces {
    // Each list holds what one operation of the logger object or the window sends. A case adds
    // them up in its expected order, so a change inside one operation, such as one more config
    // field, needs no change in the table.
    Seq version, gate, status, main, config, writeConfig, clock, ready, recording;
};

// The run of one command: the logger's state before it, the entry that starts it, the answers it
// gets and the commands it should send. An empty finalBox skips the check of the last box and does
// not claim that none was shown: StopRecordYes has a question box and still leaves it empty.
struct WireCase {
    const char* name;
    std::function<void(State&)> state;
    const char* entry;
    QString password;                 // "" none set
    std::vector<DialogAnswer> dialog;  // answers of the password dialog
    std::vector<Answer> answers;      // answers of the question boxes
    std::function<Seq(const Pieces&)> expected;
    const char* finalBox;  // the text of the last box, "" none
};

void PrintTo(const WireCase& c, std::ostream* os)
{
    *os << c.name;
}

// Neither ready nor recording, the state in which the tests treat the logger as holding data.
void Stopped(State& s)
{
    s.ready = false;
    s.recording = false;
}
void Recording(State& s)
{
    s.ready = false;
    s.recording = true;
}
// Leaves the state as the fixture set it up.
void Ready(State&) {}

// The gate is the password check. It is sent once unasked and once more for each password typed,
// so a wrong one followed by the right one gives three. A refusal shows where the question stands:
// SendConfigCancel ends after version and gate, before anything is written. Stop Record is the one
// that reads the recording state before the version, and on a stopped logger it ends after that
// read.
const WireCase wireCases[] = {
    {"LoadConfig", Ready, "cmdLGConfig_1", "", {}, {},
     [](const Pieces& p) { return p.version + p.config + p.status; }, "Load Config Success"},
    {"SendConfigOk", Ready, "cmdLGConfig_0", "", {}, {Answer::Ok},
     [](const Pieces& p) {
         // Recording is stopped with #WC0 and the data cleared with #WD0 before the new config is
         // written. The config is then read back and the status shown from it.
         return p.version + p.gate + Seq{"#WC0", "#WD0"} + p.writeConfig + p.config + p.status;
     },
     "Send Config Success"},
    {"SendConfigCancel", Ready, "smuSendCon", "", {}, {Answer::Cancel},
     [](const Pieces& p) { return p.version + p.gate; }, "If you send config, all data in this module will be lost ."
                                                          "\r\n\r\nDo you wish to continue ?"},
    {"SendConfigWithPassword", Ready, "smuSendCon", "pw1", {{"pw1"}}, {Answer::Ok},
     [](const Pieces& p) {
         // The first gate finds that a password is set, the second checks the one typed in the
         // dialog.
         return p.version + p.gate + p.gate + Seq{"#WC0", "#WD0"} + p.writeConfig + p.config + p.status;
     },
     "Send Config Success"},
    {"SendConfigPasswordCancelled", Ready, "smuSendCon", "pw1", {{"pw1", DialogAnswer::Cancel}}, {},
     [](const Pieces& p) { return p.version + p.gate; }, ""},
    {"SendConfigWrongThenRight", Ready, "smuSendCon", "pw1", {{"nope"}, {"pw1"}}, {Answer::Cancel},
     [](const Pieces& p) { return p.version + p.gate + p.gate + p.gate; },
     "If you send config, all data in this module will be lost .\r\n\r\nDo you wish to continue ?"},
    {"StartRecord", Ready, "cmdLGConfig_3", "", {}, {},
     [](const Pieces& p) { return p.version + p.recording + p.gate + p.clock + Seq{"#WC1"} + p.main + p.status; },
     ""},
    {"StartRecordWithPassword", Ready, "smuRecord", "pw1", {{"pw1"}}, {},
     [](const Pieces& p) {
         // The recording state is read before the gate, so a logger already recording never leads
         // to a password dialog. The clock is read before #WC1 starts the recording.
         return p.version + p.recording + p.gate + p.gate + p.clock + Seq{"#WC1"} + p.main + p.status;
     },
     ""},
    {"StartRecordWhileRecording", Recording, "smuRecord", "", {}, {},
     [](const Pieces& p) { return p.version + p.recording; }, ""},
    {"StopRecordYes", Recording, "cmdLGConfig_4", "", {}, {Answer::Yes},
     [](const Pieces& p) { return p.recording + p.version + p.gate + Seq{"#WC0"} + p.main + p.status; }, ""},
    {"StopRecordNo", Recording, "smuStop", "", {}, {Answer::No},
     [](const Pieces& p) { return p.recording + p.version + p.gate; }, "Are you sure to stop recording ?"},
    {"StopRecordWithPassword", Recording, "smuStop", "pw1", {{"pw1"}}, {Answer::Yes},
     [](const Pieces& p) { return p.recording + p.version + p.gate + p.gate + Seq{"#WC0"} + p.main + p.status; },
     ""},
    {"StopRecordWhenStopped", Stopped, "smuStop", "", {}, {}, [](const Pieces& p) { return p.recording; }, ""},
    {"ClearDataYes", Stopped, "cmdLGConfig_5", "", {}, {Answer::Yes},
     [](const Pieces& p) { return p.version + p.gate + Seq{"#WD0"} + p.main + p.status; }, ""},
    {"ClearDataNo", Stopped, "smuClearData", "", {}, {Answer::No},
     [](const Pieces& p) { return p.version + p.gate; }, "Are you sure to Clear data in logger ?"},
    {"ClearDataWithPassword", Stopped, "smuClearData", "pw1", {{"pw1"}}, {Answer::Yes},
     [](const Pieces& p) { return p.version + p.gate + p.gate + Seq{"#WD0"} + p.main + p.status; }, ""},
    {"ReadVersion", Ready, "smuHWVersion", "", {}, {}, [](const Pieces&) { return Seq{"#RV"}; },
     "PQ71 Module,  FirmWare Version 1.2 (Memory 256 kB)"},
    {"SetRealTimeReady", Ready, "cmdLGConfig_2", "", {}, {}, [](const Pieces& p) { return p.ready + p.clock; }, ""},
    {"SetRealTimeRecording", Recording, "smuSetTime", "", {}, {},
     [](const Pieces& p) { return p.ready + p.clock + p.main + p.status; }, ""},
};

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second Test base.
class CommandsOnTheWire : public LoggerCommandsTest, public ::testing::WithParamInterface<WireCase> {};

TEST_P(CommandsOnTheWire, SendExactlyTheirCommandsInOrder)
{
    const WireCase& c = GetParam();
    // The state comes before ShowStatus, so the window shows it and offers the buttons that go
    // with it.
    model.Change(c.state);
    if (!c.password.isEmpty()) SetPassword(c.password);
    ShowStatus();
    dialogAnswers = c.dialog;
    for (Answer a : c.answers) boxes.Queue(a);

    pty.ClearLog();
    Trigger(c.entry);
    // Taken at once, because each Record below clears the log.
    const Seq sent = Sent();
    const auto received = pty.ReceivedCommands();
    ExpectOneAtATime();
    // As many showings as answers: none was left over and no dialog came without one.
    EXPECT_EQ(dialogsShown, int(c.dialog.size()));
    if (c.finalBox[0] != '\0') {
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(boxes.Boxes().back().text, c.finalBox);
    }
    // Each way out of a command, a cancelled dialog or a refused question included, has to end the
    // exchange and unlock the window.
    EXPECT_FALSE(window->IsExchangeRunning());
    EXPECT_TRUE(MenuEnabled("mnuLogger")) << "unlocked by the link and the tab";
    EXPECT_TRUE(Control("tabMain")->isEnabled());

    // Recorded after the command has run, on the same logger and with the same password. The
    // pieces are compared as commands sent and not as values read, so it does not matter that the
    // command has changed the logger in between.
    Pieces p;
    const QString password = c.password;
    p.version = Record([&] { logger().GetVersion(); });
    p.gate = Record([&] { logger().ChkPassword(password); });
    // Recorded through the window, as showing the status is the window's work and sends commands
    // of its own.
    p.status = Record([&] { window->ShowLoggerStatus(); });
    p.main = Record([&] { logger().ReadConfigMain(); });
    p.config = Record([&] { logger().ReadConfig(); });
    p.clock = Record([&] { logger().RTC(); });
    p.ready = Record([&] { logger().IsReady(); });
    p.recording = Record([&] { logger().ReadRecordEnabled(); });
    p.writeConfig = Record([&] { logger().WriteConfig(); });
    EXPECT_EQ(sent, c.expected(p)) << "sent: " << sent.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandsOnTheWire, ::testing::ValuesIn(wireCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the failure routing ----

TEST_F(LoggerCommandsTest, AFailureShowsTheModuleErrorAndResetsTheStatus)
{
    ShowStatus();
    // Starts a live read on a timer, so that the reset has something to switch off.
    window->LiveReading().ChooseInterval(2);
    Control<QPushButton>("chkLGReadVal")->setChecked(true);
    boxes.Clear();
    // Silenced after the live read is on, so that Start Record is what meets the missing reply.
    model.Silence("#RT");
    pty.ClearLog();
    Trigger("smuRecord");
    ExpectOneAtATime();
    ASSERT_FALSE(boxes.Boxes().empty());
    const auto& box = boxes.Boxes().back();
    EXPECT_EQ(box.caption, "Tovak PQ71, Start Record Failed");
    EXPECT_TRUE(box.text.endsWith("\r\n\r\nPlease try again .")) << box.text.toStdString();
    EXPECT_EQ(box.icon, MessageBox::Icon::Critical);
    // The label goes back to its caption, the text it has while no status is known.
    EXPECT_EQ(Control<QLabel>("labLGStatus")->text(), "Record Status");
    EXPECT_FALSE(Control<QPushButton>("chkLGReadVal")->isChecked());
    EXPECT_FALSE(window->ReadValueTimer().isActive());
    for (const char* name : {"cmdLGConfig_2", "cmdLGConfig_3", "cmdLGConfig_5", "chkLGReadVal", "cmdLGOffset",
                             "cmdLoadData"})
        EXPECT_FALSE(Control(name)->isEnabled()) << name;
    for (const char* name : {"smuRecord", "smuClearData", "smuSetTime", "smuReadVal", "smuLoadData",
                             "smuRecoverData", "smuChangePass", "smuModem"})
        EXPECT_FALSE(Entry(name)->isEnabled()) << name;
    // Load Config gets the focus: it reads the logger again and so brings back a known status. The
    // menu itself stays open for it, although the entries above are disabled.
    EXPECT_TRUE(Control("cmdLGConfig_1")->hasFocus());
    EXPECT_TRUE(MenuEnabled("mnuLogger"));
    EXPECT_FALSE(window->IsExchangeRunning());
}

TEST_F(LoggerCommandsTest, AnUncalibratedLoggerShowsOneBoxSaysRecordingStoppedAndResets)
{
    // Starts from a blank state and not from the fixture's, with the recording switched on,
    // because the command is also expected to stop it.
    model.Change([](State& s) {
        s = LoggerModel::Blank();
        s.recording = true;
    });
    Trigger("cmdLGConfig_1");
    // The calibration text and the note that recording stopped share one box; a second box would
    // fail here.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Load Config Failed");
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("Module didn't calibrated yet !, please contact support ."));
    EXPECT_TRUE(boxes.Boxes()[0].text.contains("stopped"));
    EXPECT_FALSE(model.Snapshot().recording);
    EXPECT_EQ(Control<QLabel>("labLGStatus")->text(), "Record Status");
}

TEST_F(LoggerCommandsTest, IncompleteSendConfigSaysSoAndKeepsTheStatus)
{
    ShowStatus();
    // A name made of spaces counts as not filled.
    Control<QLineEdit>("txtLGName")->setText("   ");
    Trigger("smuSendCon");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Configuration Not Complete");
    EXPECT_EQ(boxes.Boxes()[0].text, "You didn't fill logger's name, please do it first .");
    // The inputs are checked after the version and before the password gate, so an incomplete form
    // never asks for a password and writes nothing.
    EXPECT_EQ(Sent(), Seq{"#RV"}) << "nothing after the model check";
    // Unlike a failed exchange, an incomplete form says nothing about the logger, so the status
    // shown is still true.
    EXPECT_EQ(Control<QLabel>("labLGStatus")->text(), "Ready to Start");
    EXPECT_TRUE(Control("cmdLGConfig_0")->hasFocus());
}

TEST_F(LoggerCommandsTest, EqualScaleLimitsAreRefusedWithTheFocusOnMax)
{
    ShowStatus();
    // Max has to be greater than Min, so 5 and 5 is the closest pair that is refused.
    Control<QLineEdit>("txtAiMax_0")->setText("5");
    Control<QLineEdit>("txtAiMin_0")->setText("5");
    Trigger("smuSendCon");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Configuration Not Correct");
    EXPECT_EQ(boxes.Boxes()[0].text, "At least you should set Max scale value more than Min scale value .");
    EXPECT_TRUE(Control("txtAiMax_0")->hasFocus());
    EXPECT_EQ(Sent(), Seq{"#RV"});
}

TEST_F(LoggerCommandsTest, AnotherModelGetsTheWrongModuleBox)
{
    // The reply is well formed but names another model. The command ends there, before any config
    // is read.
    model.Change([](State& s) { s.version = "XY12 Version 1.0"; });
    Trigger("cmdLGConfig_1");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Wrong Module");
    EXPECT_EQ(boxes.Boxes()[0].text, "This module is not PQ71 . Can't load config from this module .");
    EXPECT_EQ(Sent(), Seq{"#RV"});
}

TEST_F(LoggerCommandsTest, AStartRecordOnAClockNeverSetWarnsAndFocusesSendConfig)
{
    ShowStatus();
    // Changed after ShowStatus, so that Start Record itself is the one to find this clock.
    model.Change([](State& s) { s.clock = "000000010100"; });
    Trigger("smuRecord");
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().caption, "Tovak PQ71, Warning !");
    EXPECT_EQ(boxes.Boxes().back().text, "This module's time is invalid, please setup time in this module first .");
    // The clock is checked before the recording is started, so the warning leaves the logger as it
    // was.
    EXPECT_FALSE(model.Snapshot().recording);
    EXPECT_TRUE(Control("cmdLGConfig_0")->hasFocus());
}

// ---- password ----

TEST_F(LoggerCommandsTest, TheGateAsksAgainAfterAWrongPasswordAndASilentLoggerFailsTheCommand)
{
    SetPassword("pw1");
    ShowStatus();
    // The wrong password brings the dialog back and does not end the command; the right one then
    // leads on to the question.
    dialogAnswers = {{"bad"}, {"pw1"}};
    boxes.Queue(Answer::Ok);  // "Wrong Password"
    boxes.Queue(Answer::No);  // the question
    Trigger("smuClearData");
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_TRUE(Texts().contains("Wrong Password"));
    EXPECT_EQ(dialogTitles.value(0), " PQ71 : Check Password");

    boxes.Clear();
    dialogsShown = 0;
    // The gate's read gets no reply now. That must not be taken for a wrong password, which would
    // show the dialog, but has to fail the command.
    model.Silence("#RE");
    Trigger("smuClearData");
    EXPECT_EQ(dialogsShown, 0) << "no dialog on a failed exchange";
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().caption, "Tovak PQ71, Clear Data Failed");
}

TEST_F(LoggerCommandsTest, ChangePasswordChecksTheOldOneAndReadsTheNewOneBack)
{
    SetPassword("old");
    ShowStatus();
    // One answer for each pass: a wrong old password, the right one with two different new texts,
    // then a good pass. At two reads a pass and one read-back, 3 * 2 + 1 = 7 password reads are
    // expected.
    dialogAnswers = {{"wrong", DialogAnswer::Ok, "new1", "new1"},
                     {"old", DialogAnswer::Ok, "new1", "other"},
                     {"old", DialogAnswer::Ok, "new1", "new1"}};
    pty.ClearLog();
    Trigger("smuChangePass");
    EXPECT_EQ(dialogsShown, 3);
    // Each pass reads the password twice, also the pass whose new texts differ; then the
    // new one is read back.
    EXPECT_EQ(Sent().count(QStringLiteral("#RE001200090")), 7) << Sent().join(u' ').toStdString();
    EXPECT_EQ(dialogTitles.value(0), " PQ71 : Change Password");
    EXPECT_TRUE(Texts().contains("Old password is wrong"));
    EXPECT_TRUE(Texts().contains("New password is not the same as confirm password"));
    EXPECT_EQ(Texts().last(), "Change Password Complete");
    // Asked of the logger and not of the window, to show that the new password was really stored.
    EXPECT_TRUE(logger().ChkPassword("new1"));
}

TEST_F(LoggerCommandsTest, ChangePasswordCancelledChangesNothing)
{
    SetPassword("old");
    ShowStatus();
    // The boxes are filled in, so a close that was taken for OK would be noticed.
    dialogAnswers = {{"old", DialogAnswer::CloseBox, "x", "x"}};
    Trigger("smuChangePass");
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(logger().ChkPassword("old"));
}

TEST_F(LoggerCommandsTest, APasswordTheLoggerDoesNotKeepIsReported)
{
    SetPassword("old");
    ShowStatus();
    // The logger takes the write, but its field reads back as the old password.
    const Seq read = Record([&] { logger().ChkPassword(QString()); });
    ASSERT_EQ(read.size(), 1);
    // Record drops the CR, and the model needs it back as the end of the command.
    const QByteArray readCommand = read[0].toLatin1() + '\r';
    const PtyLogger::Reply oldField = model.Answer(readCommand);
    // From here on this read gives the old field whatever the logger has stored. The write of the
    // new password gets its normal reply, so the difference comes out at the read-back.
    model.Distort(read[0].toLatin1(), [oldField](const QByteArray&, const QByteArray&) { return oldField; });
    model.Skip(2);  // the two checks of the old password
    dialogAnswers = {{"old", DialogAnswer::Ok, "new1", "new1"}};
    Trigger("smuChangePass");
    ASSERT_FALSE(boxes.Boxes().empty());
    // The read-back decides: a write that was acknowledged but not kept is reported as a failure.
    EXPECT_EQ(boxes.Boxes().back().caption, "Tovak PQ71, Change Password Failed");
    EXPECT_TRUE(boxes.Boxes().back().text.startsWith("Send 'Password' error")) << boxes.Boxes().back().text.toStdString();
    EXPECT_FALSE(Texts().contains("Change Password Complete"));
}

// ---- modem function ----

struct RingCase {
    const char* name;
    QStringList typed;
    // The logger's ring count at the end. The tests start from 3, so 3 means that nothing changed.
    int ringsAfter;
    // How often the input box was shown; 2 means that the first entry was refused and asked for
    // again.
    int inputBoxes;
    std::vector<Answer> answers;
    // Caption of the failure box, or null when the case should not fail.
    const char* failure = nullptr;
};

void PrintTo(const RingCase& c, std::ostream* os)
{
    *os << c.name;
}

// The entry is rounded first and then checked against the range: 2.5 gives 2, while 9.5 gives 10,
// which is too large and asks again. 0 is taken only after a Yes. Empty text is a cancel, but text
// that is no number fails the command.
const RingCase ringCases[] = {
    {"TypedTwelveAsksAgain", {"12", "5"}, 5, 2, {}},
    {"SameNumberSendsNothing", {"3"}, 3, 1, {}},
    {"HalfRoundsToEven", {"2.5"}, 2, 1, {}},
    {"NineAndAHalfIsTenAndAsksAgain", {"9.5", "9"}, 9, 2, {}},
    {"ZeroAsksFirstYes", {"0"}, 0, 1, {Answer::Yes}},
    {"ZeroAsksFirstNo", {"0"}, 3, 1, {Answer::No}},
    {"EmptyIsCancel", {""}, 3, 1, {}},
    {"NoNumberFails", {"abc"}, 3, 1, {}, "Tovak PQ71, Modem Function Failed"},
};

class ModemFunction : public LoggerCommandsTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(ModemFunction, SetsTheRingCount)
{
    const RingCase& c = GetParam();
    ShowStatus();
    // Queued before the trigger, because the command asks and gets its answers before Trigger
    // returns.
    for (const QString& t : c.typed) boxes.QueueInput(t);
    for (Answer a : c.answers) boxes.Queue(a);
    Trigger("smuModem");
    ASSERT_EQ(int(boxes.InputBoxes().size()), c.inputBoxes);
    const auto& box = boxes.InputBoxes()[0];
    EXPECT_EQ(box.title, "Change Modem Function");
    // The count now in the logger is offered, so an OK without typing changes nothing.
    EXPECT_EQ(box.defaultText, "3");
    EXPECT_EQ(box.prompt, "Old number of ringing to recieve modem = '3' .\r\n\r\nFill new value ( 1 - 9 ) will change "
                          "this config .\r\n\r\nValue '0' mean module wouldn't accept any call .");
    EXPECT_EQ(model.Snapshot().ringCount, c.ringsAfter);
    if (c.failure) {
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(boxes.Boxes().back().caption, c.failure);
        EXPECT_EQ(Control<QLabel>("labLGStatus")->text(), "Ready to Start") << "the status stays";
    }
    EXPECT_FALSE(window->IsExchangeRunning());
}

INSTANTIATE_TEST_SUITE_P(Rings, ModemFunction, ::testing::ValuesIn(ringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- read version ----

TEST_F(LoggerCommandsTest, ReadVersionShowsTheIdentityFromTheModelName)
{
    ShowStatus();
    // A stray byte stands in front of the model name. The text shown starts at the name, so the
    // byte does not reach the box.
    model.Change([](State& s) { s.version = "\x7fPQ71 Version 1.25"; });
    Trigger("smuHWVersion");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text.toStdString(), "PQ71 Module,  FirmWare Version 1.25 (Memory 256 kB)");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, About Module");
}

TEST_F(LoggerCommandsTest, ReadVersionWithoutAVersionFails)
{
    ShowStatus();
    // The model name is right but no version follows, so the reply passes for the model and still
    // holds nothing to show. It is reported like a missing reply and resets the status.
    model.Garble("#RV", "PQ71");
    Trigger("smuHWVersion");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, Read Version Failed");
    EXPECT_EQ(boxes.Boxes()[0].text, "No response from module .\r\n\r\nPlease try again .");
    EXPECT_EQ(Control<QLabel>("labLGStatus")->text(), "Record Status");
}

// ---- set offset ----

TEST_F(LoggerCommandsTest, SetOffsetWritesTheBoxAsItIsAtTheClick)
{
    ShowStatus();
    auto* box = Control<QLineEdit>("txtLGOffset_0");
    // The box is set without a focus change, so no leaving of the box has tidied the text. The
    // command itself has to read 1.234 and bring it to two decimals, 1.23.
    box->setText("1.234");
    Trigger("cmdLGOffset");
    EXPECT_TRUE(boxes.Boxes().empty()) << Texts().join('|').toStdString();
    // Read from the logger with a small tolerance, as a decimal such as 1.23 has no exact binary
    // form.
    EXPECT_NEAR(logger().GetOffset(0), 1.23, 1e-6);
    EXPECT_EQ(box->text(), "1.23") << "read back by the live read";
    EXPECT_TRUE(TagOf(Control("cmdLGOffset")).isEmpty());
}

TEST_F(LoggerCommandsTest, TheOffsetBoxTakesASignedNumberWithinTen)
{
    ShowStatus();
    auto* box = Control<QLineEdit>("txtLGOffset_0");
    box->clear();
    box->setFocus(Qt::OtherFocusReason);
    // The letter is dropped, and so is the minus, which is taken only at the front: 1, 2, point,
    // 3, 4, 5 remain.
    QTest::keyClicks(box, "1a2.3-45");
    EXPECT_EQ(box->text(), "12.345");
    Control("txtLGName")->setFocus(Qt::OtherFocusReason);
    // The limit applies when the box is left and not while typing: 12.345 is cut to 10 and shown
    // with one decimal.
    EXPECT_EQ(box->text(), "10.0");
}

TEST_F(LoggerCommandsTest, SetOffsetOnALoggerWithDataAsksNoPassword)
{
    SetPassword("pw1");
    // Set Offset needs a logger without data, and this state is not ready.
    model.Change(Stopped);
    ShowStatus();
    Trigger("cmdLGOffset");
    EXPECT_EQ(dialogsShown, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Can't set Offset value while Module have data .");
    // One read decides it. Set Offset sends neither the version read nor the password gate of the
    // other commands.
    EXPECT_EQ(Sent(), Seq{"#RD"});
}

// ---- one exchange at a time ----

// A live read whose value comes late, and a command clicked while it waits.
TEST_F(LoggerCommandsTest, ACommandBehindALiveReadRunsAfterIt)
{
    ShowStatus();
    window->LiveReading().ChooseInterval(2);
    logger().setTimeout(1000);  // the late value comes well inside the reply timeout
    model.Distort("#RA1", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Text(reply, 150); }, 1);
    // The click has to land inside the read, so it is tied to the moment the logger is answering
    // #RA1 and not to a delay.
    Once(Answering("#RA1"), [this] {
        EXPECT_TRUE(window->IsLiveReadInFlight());
        Trigger("cmdLGConfig_1");  // Load Config
        Trigger("smuHWVersion");   // refused: one held command at a time
    });
    pty.ClearLog();
    // The first read runs inside setChecked and handles events while it waits, so the clicks above
    // have already happened when this returns.
    Control<QPushButton>("chkLGReadVal")->setChecked(true);
    EXPECT_TRUE(onceRan) << "clicked during the read";
    // The held command is kept as its code. It is one number and not a queue, which is why the
    // version command clicked second was refused.
    EXPECT_EQ(window->vars.iPendingCmd, 2) << "Load Config held";
    EXPECT_FALSE(Control("tabMain")->isEnabled()) << "the window stays locked";
    // The held command starts later from the event loop, so the test has to keep events running
    // until its box appears.
    QTRY_VERIFY_WITH_TIMEOUT(boxes.Boxes().size() == 1, 3000);
    EXPECT_EQ(boxes.Boxes()[0].text, "Load Config Success");
    const auto received = pty.ReceivedCommands();
    ASSERT_GE(received.size(), 3u);
    // The read's value, then the held command's model check about 100 ms later.
    std::size_t read = 0;
    while (read < received.size() && !received[read].command.startsWith("#RA1")) ++read;
    // Guards the index: without #RA1 in the log, or with nothing after it, the next lines would
    // read past the end.
    ASSERT_LT(read + 1, received.size());
    EXPECT_EQ(received[read + 1].command.trimmed(), QByteArray("#RV"));
    // 80 ms is asked for a pause of about 100 ms, which leaves room for late time stamps.
    EXPECT_GE(received[read + 1].at - received[read].replyDone, std::chrono::milliseconds(80));
    ExpectOneAtATime();
    EXPECT_EQ(window->vars.iPendingCmd, 0);
    EXPECT_TRUE(window->ReadValueTimer().isActive()) << "the live read goes on";
    EXPECT_TRUE(Control("tabMain")->isEnabled());
}

// A read that fails still ends: its mark is cleared and the held command runs.
TEST_F(LoggerCommandsTest, AFailedLiveReadStillHandsOverToTheHeldCommand)
{
    ShowStatus();
    window->LiveReading().ChooseInterval(2);
    // Without a reply the read lasts until its timeout, and the click falls into that wait.
    model.Silence("#RA1");
    Once([this] { return window->IsLiveReadInFlight(); }, [this] { Trigger("cmdLGConfig_1"); });
    Control<QPushButton>("chkLGReadVal")->setChecked(true);
    // The read is over by now, so the held command talks to a logger without faults.
    model.ClearFaults();
    EXPECT_TRUE(onceRan) << "Load Config clicked during the read";
    EXPECT_EQ(Control<QLineEdit>("txtLGReadVal_0")->text(), "Error !");
    EXPECT_FALSE(window->IsLiveReadInFlight());
    QTRY_VERIFY_WITH_TIMEOUT(boxes.Boxes().size() == 1, 3000);
    EXPECT_EQ(boxes.Boxes()[0].text, "Load Config Success");
    // Neither the failed read nor the command in between switches the live read off.
    EXPECT_TRUE(window->ReadValueTimer().isActive()) << "the live read goes on after the command";
    ExpectOneAtATime();
}

TEST_F(LoggerCommandsTest, ACommandWithoutCodeWaitsForTheReadToo)
{
    ShowStatus();
    logger().setTimeout(1000);
    model.Distort("#RA1", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Text(reply, 150); }, 1);
    // This command has no held-command code, so iPendingCmd cannot name it. It has to wait for the
    // read all the same.
    Once(Answering("#RA1"), [this] { Trigger("smuHWVersion"); });
    pty.ClearLog();
    // No interval was chosen, so this makes a single read.
    Control<QPushButton>("chkLGReadVal")->setChecked(true);  // Read Once
    QTRY_VERIFY_WITH_TIMEOUT(boxes.Boxes().size() == 1, 3000);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tovak PQ71, About Module");
    EXPECT_TRUE(onceRan) << "clicked during the read";
    ExpectOneAtATime();
    EXPECT_FALSE(Control<QPushButton>("chkLGReadVal")->isChecked()) << "Read Once springs back";
}

TEST_F(LoggerCommandsTest, ASecondSetOffsetDuringTheFirstSendsNothing)
{
    ShowStatus();
    logger().setTimeout(1000);
    // The first reply of Set Offset is late, which leaves time for the second click.
    model.Distort("#RD", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Text(reply, 200); }, 1);
    Once(Answering("#RD"), [this] { Trigger("cmdLGOffset"); });
    Trigger("cmdLGOffset");
    EXPECT_TRUE(onceRan) << "the second click came during the first";
    // A second command that was held and not refused would start after a short pause; waiting
    // gives it the chance to show up in the log.
    QTest::qWait(100);
    int offsetWrites = 0;
    // #RD is the command that Set Offset opens with, so one of them means one run.
    for (const QString& c : Sent()) offsetWrites += c.startsWith("#RD");
    EXPECT_EQ(offsetWrites, 1);
    ExpectOneAtATime();
}

// ---- the live read ----

TEST_F(LoggerCommandsTest, LiveReadShowsValuePlusOffsetAndErrorOnFailure)
{
    ShowStatus();
    // Keeps the wait short in the second half, where a read gets no reply.
    logger().setTimeout(100);
    double offset = 0.5;
    logger().LetOffset(0, offset);
    pty.ClearLog();
    Control<QPushButton>("chkLGReadVal")->setChecked(true);  // Read Once
    auto* value = Control<QLineEdit>("txtLGReadVal_0");
    const double expected = window->LiveReading().LastValue();
    // Formatted in the same way as the window does, with at least one decimal and at most two, so
    // 1.5 would be shown as 1.5 and not 1.50.
    EXPECT_EQ(value->text(), mdlForm::FormatNumber(float(expected), "0.0#"));
    EXPECT_EQ(Control<QLineEdit>("txtLGOffset_0")->text(), "0.5");
    EXPECT_FALSE(Control<QPushButton>("chkLGReadVal")->isChecked());
    EXPECT_FALSE(window->ReadValueTimer().isActive()) << "Read Once never runs the timer";
    EXPECT_TRUE(Entry("smuReadValOnce")->isChecked());

    // The value can still be read, but the offset can not. One failed part makes the whole read
    // fail, so no value is shown without its offset.
    model.Silence("#RE");
    Control<QPushButton>("chkLGReadVal")->setChecked(true);
    model.ClearFaults();
    EXPECT_EQ(value->text(), "Error !") << "a failed offset read is a failed read";
    // The failed read must not replace the last good value.
    EXPECT_DOUBLE_EQ(window->LiveReading().LastValue(), expected);
    EXPECT_FALSE(window->IsLiveReadInFlight());
}

// The value and the offset are the program's number texts in every locale.
TEST_F(LoggerCommandsTest, LiveReadNumbersKeepLatinDigitsAndAPoint)
{
    ShowStatus();
    double offset = -1.25;
    logger().LetOffset(0, offset);
    // Two locales whose own digits are not Latin, and one that writes a comma for the decimal
    // point.
    for (const char* name : {"ar_EG", "fa_IR", "de_DE"}) {
        // A default-constructed QLocale is the current default, kept here to be put back after the
        // read.
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        Control<QPushButton>("chkLGReadVal")->setChecked(true);
        // Put back before the checks, so that a later test does not run in a foreign locale.
        QLocale::setDefault(before);
        EXPECT_EQ(Control<QLineEdit>("txtLGOffset_0")->text(), "-1.25") << name;
        const QString value = Control<QLineEdit>("txtLGReadVal_0")->text();
        // The value differs from read to read, so its form is checked: plain digits, a point and
        // one or two decimals.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9]+\\.[0-9]{1,2}$")).match(value).hasMatch())
            << name << ": " << value.toStdString();
    }
}

TEST_F(LoggerCommandsTest, ChoosingAnIntervalWhileOnStartsTheTimerAtIt)
{
    ShowStatus();
    // Chosen while the read is off, this ticks the entry; the interval is used when the read is
    // switched on.
    Entry("smuReadValAuto_3")->trigger();
    EXPECT_TRUE(Entry("smuReadValAuto_3")->isChecked());
    EXPECT_FALSE(Entry("smuReadValOnce")->isChecked());
    Control<QPushButton>("chkLGReadVal")->setChecked(true);
    EXPECT_TRUE(Entry("smuReadVal")->isChecked());
    EXPECT_EQ(window->ReadValueTimer().interval(), 3000);
    // With the read already on, the new interval has to reach the running timer: 5 seconds are
    // 5000 ms.
    Entry("smuReadValAuto_5")->trigger();
    EXPECT_TRUE(window->ReadValueTimer().isActive());
    EXPECT_EQ(window->ReadValueTimer().interval(), 5000);
    // Going back to a single read stops the timer, which would otherwise go on at the old
    // interval.
    Entry("smuReadValOnce")->trigger();
    EXPECT_FALSE(window->ReadValueTimer().isActive());
    EXPECT_FALSE(Entry("smuReadValAuto_5")->isChecked());
}

TEST_F(LoggerCommandsTest, TheLiveReadLeavesAnEditedOffsetAlone)
{
    ShowStatus();
    auto* box = Control<QLineEdit>("txtLGOffset_0");
    box->setFocus(Qt::OtherFocusReason);
    // Typed and not set with setText, because QLineEdit reports typed changes as edits and program
    // changes not.
    QTest::keyClicks(box, "2.5");
    // The box is left before the read, so the text is not kept merely because the box has the
    // focus.
    Control("txtLGName")->setFocus(Qt::OtherFocusReason);
    Control<QPushButton>("chkLGReadVal")->setChecked(true);
    EXPECT_EQ(box->text(), "2.5") << "an edit not yet sent stays";
}

// ---- the folder buttons ----

TEST_F(LoggerCommandsTest, TheFolderButtonsChooseAndOpenTheLoadFolder)
{
    QString startedIn, title;
    // Takes the place of the system's folder dialog. InstallFolderChooser returns the chooser it
    // replaced, which is put back after the click.
    const auto previous = mdlForm::InstallFolderChooser([&](const mdlForm::FolderRequest& r) {
        startedIn = r.startFolder;
        title = r.title;
        return dataFolder.path();
    });
    Control<QPushButton>("cmdLGPath")->click();
    mdlForm::InstallFolderChooser(previous);
    EXPECT_EQ(title, "Please select folder that want to save data file .");
    EXPECT_EQ(startedIn, mdlMain::DataFolder);
    // The chooser gives the path without a slash at the end, and the box holds it with one.
    EXPECT_EQ(Control<QLineEdit>("txtLGPath")->text(), dataFolder.path() + "/");

    QUrl opened;
    // Notes the address and opens nothing on the desktop; true tells the caller that it worked.
    const auto opener = DesktopLinks::Install([&](const QUrl& url) {
        opened = url;
        return true;
    });
    Control<QPushButton>("cmdLGExp")->click();
    EXPECT_EQ(opened, QUrl::fromLocalFile(dataFolder.path() + "/"));
    // Typed by hand, a folder need not exist. The button has to check that before it opens
    // anything.
    Control<QLineEdit>("txtLGPath")->setText(dataFolder.path() + "/missing/");
    opened.clear();
    Control<QPushButton>("cmdLGExp")->click();
    // Put back before the check, so the real opener returns whatever the result is.
    DesktopLinks::Install(opener);
    EXPECT_TRUE(opened.isEmpty()) << "a folder that does not exist opens nothing";
}

// ---- a look at the tab ----

TEST_F(LoggerCommandsTest, RenderTheLoggerTabAfterLoadConfig)
{
    model.Change([](State& s) {
        // 1500 records that repeat every 100: the raw values run from 0x0400 to 0x0400 + 99.
        s.Record(1500, [](qint64 r) { return quint16(0x0400 + (r % 100)); });
        s.ready = false;
    });
    Trigger("cmdLGConfig_1");
    ASSERT_EQ(Texts(), QStringList{"Load Config Success"});
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    // The picture is meant for the eye. The test itself fails only if the file cannot be written.
    EXPECT_TRUE(window->grab().save(QStringLiteral(PQ71_RENDER_DIR "/logger-after-load-config.png")));
}

}  // namespace

// ---- the password dialog alone ----

namespace {

// The dialog without a window or logger behind it. Each test starts in change mode with the dialog
// shown and exposed, which the checks of focus and visibility need.
class PasswordDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.SetPass();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QLineEdit* Box(const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Declared before the dialog, so it is there first and destroyed last: a box the dialog shows
    // while it is closing still finds its responder.
    MessageBoxResponder boxes;
    frmPass dialog;
};

TEST_F(PasswordDialog, TypedHashIsDroppedAndAPastedOneIsRefusedOnOk)
{
    Box("txtNewPass")->setFocus(Qt::OtherFocusReason);
    // Typed keys are filtered one by one, so the # disappears without a message.
    QTest::keyClicks(Box("txtNewPass"), "a#b");
    EXPECT_EQ(Box("txtNewPass")->text(), "ab");
    Box("txtNewPass")->setText("ab#");  // pasted
    // Both new texts are equal, so the reserved character is the one reason left to refuse them.
    Box("txtConfirmPass")->setText("ab#");
    Button("cmdOK")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Reserved Keyword Used");
    EXPECT_TRUE(dialog.isVisible());
    // A refused OK keeps the dialog open and reports no change to the caller, and the focus goes
    // to the box to be corrected.
    EXPECT_FALSE(dialog.bChange);
    EXPECT_TRUE(Box("txtNewPass")->hasFocus());
}

TEST_F(PasswordDialog, LeavingABoxWithAPastedHashWarnsAndKeepsTheFocus)
{
    Box("txtNewPass")->setFocus(Qt::OtherFocusReason);
    Box("txtNewPass")->setText("a#");  // pasted
    Box("txtConfirmPass")->setFocus(Qt::TabFocusReason);
    // Waits for the box, since the check may run from the event loop after the focus has moved.
    QTRY_COMPARE(int(boxes.Boxes().size()), 1);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Reserved Keyword Used");
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_TRUE(Box("txtNewPass")->hasFocus());

    // Leaving for Cancel runs no check.
    boxes.Clear();
    // The pasted text is still in the box here; going to Cancel must not hold the user back
    // because of it.
    Button("cmdCancel")->setFocus(Qt::MouseFocusReason);
    // Gives a delayed check the time to show its box before the test says that there was none.
    QTest::qWait(20);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PasswordDialog, RenderBothModes)
{
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(PQ71_RENDER_DIR "/password-change.png")));
    // Switches the dialog while it is shown. Events are handled before the second picture so that
    // the layout has followed.
    dialog.CheckPass();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(PQ71_RENDER_DIR "/password-check.png")));
}

TEST_F(PasswordDialog, CancelEscapeAndTheCloseBoxNeverCheck)
{
    // A text that OK would refuse, so a check on the way out would show itself as a box.
    Box("txtNewPass")->setText("x#");
    Button("cmdCancel")->click();
    EXPECT_TRUE(dialog.bCancel);
    EXPECT_FALSE(dialog.bChange);
    EXPECT_TRUE(boxes.Boxes().empty());
    // The same dialog is used again for the next way out, as its caller does when it asks a second
    // time.
    dialog.Reset();
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.bCancel);
    dialog.Reset();
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.bCancel);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PasswordDialog, OkGivesChange)
{
    // Nothing here compares the old password with a logger: the dialog accepts it and leaves that
    // check to its caller.
    Box("txtPass")->setText("old");
    Box("txtNewPass")->setText("new1");
    Box("txtConfirmPass")->setText("new1");
    Button("cmdOK")->click();
    EXPECT_TRUE(dialog.bChange);
    EXPECT_FALSE(dialog.bCancel);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PasswordDialog, CheckModeShowsOnlyThePasswordBox)
{
    // The dialog is already visible in change mode, so the boxes for the new password have to be
    // hidden again.
    dialog.CheckPass();
    EXPECT_EQ(dialog.windowTitle(), " PQ71 : Check Password");
    EXPECT_FALSE(Box("txtNewPass")->isVisible());
    EXPECT_TRUE(Box("txtPass")->isVisible());
    EXPECT_EQ(Box("txtPass")->echoMode(), QLineEdit::Password);
}

struct SendableCase {
    const char* text;
    bool sendable;
};

class SendablePassword : public ::testing::TestWithParam<SendableCase> {};

TEST_P(SendablePassword, OnlyPrintableSingleByteWithoutHashUpToEight)
{
    // The case texts are UTF-8 bytes, so they are decoded as such; fromLatin1 would turn one
    // accented letter into two characters.
    EXPECT_EQ(frmPass::IsSendablePassword(QString::fromUtf8(GetParam().text)), GetParam().sendable) << GetParam().text;
}

// Eight characters pass and nine do not, and the empty text is allowed. The accented e is U+00E9
// and fits in one byte, while U+0E01 does not. A CR is refused, being the character that ends a
// command on the wire.
INSTANTIATE_TEST_SUITE_P(Texts, SendablePassword,
                         ::testing::Values(SendableCase{"", true}, SendableCase{"abcdefgh", true},
                                           SendableCase{"abcdefghi", false}, SendableCase{"a#", false},
                                           SendableCase{"a\rb", false}, SendableCase{"caf\xc3\xa9", true},
                                           SendableCase{"\xe0\xb8\x81", false}, SendableCase{"a b", true}));

}  // namespace
