/*
 * Carries a logger command from the request to its end. Run asks MayStart, locks the window where
 * the command's table row says so, and calls the body; NormalEnd or RouteFailure then unlocks and
 * restores the tab, focus and live read. A CommandRun travels through these steps with the row and
 * the choices a body may change. A body that returns early, for instance because the user said no,
 * still ends normally; an exception is what makes a failure.
 */
#include "LoggerCommands.h"

#include "FrmMain.h"
#include "LeadingNumber.h"
#include "LoggerCodecs.h"
#include "LoggerPanel.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "frmPass.h"
#include "mdlForm.h"
#include "mdlMain.h"
#include "pq71Logger.h"

#include <QRegularExpression>
#include <cmath>
#include <exception>

namespace {

using Focus = LoggerCommandSpec::Focus;
using Icon = MessageBox::Icon;
using Buttons = MessageBox::Buttons;
using Answer = MessageBox::Answer;

// The platform's error of a text that is no number.
constexpr long TypeMismatch = 13;
// Zero is accepted as well and stands for a module that takes no calls.
constexpr int MostRings = 9;
constexpr int KilobytesPerBank = 64;

QString Caption(const QString& suffix)
{
    return MessageBox::ProgramTitle() + suffix;
}

void Inform(const QString& text, const QString& captionSuffix = QString())
{
    MessageBox::Show(text, Icon::Information, Buttons::Ok, Caption(captionSuffix));
}

// Leaves the body at once; Run catches the error, and RouteOf picks the box by the number given
// here.
[[noreturn]] void Fail(long number, const QString& description)
{
    throw ModuleError(number, QStringLiteral("FrmMain"), description);
}

}  // namespace

LoggerCommands::LoggerCommands(FrmMain& window, LoggerPanel& panel) : window_(window), panel_(panel) {}

// Dereferences without a test. Run has already returned if there is no logger, so the bodies may
// rely on it.
pq71Logger& LoggerCommands::Logger()
{
    return *window_.Logger();
}

// ---- the frame ----

void LoggerCommands::Run(LoggerCommand command)
{
    if (command == LoggerCommand::None || !window_.Logger()) return;
    const LoggerCommandSpec& spec = SpecOf(command);
    // The tab and focus are copied out of the row, so a body can change them for this run without
    // touching the shared table.
    CommandRun run{spec, spec.bringsTab, spec.focus};
    // Comes before the lock, as a refused command passes neither NormalEnd nor RouteFailure and
    // would leave the window locked.
    if (!MayStart(run)) return;
    if (spec.locks) window_.EnableMainControls(false);

    // Declared outside the try block, so it lasts through the message boxes and focus moves of
    // RouteFailure as well, until Run returns.
    FrmMain::LoggerExchange exchange(window_);
    window_.setCursor(Qt::WaitCursor);
    try {
        Body(run);
        // Inside the try block on purpose or not, an exception thrown here is routed like one from
        // the body.
        NormalEnd(run);
    } catch (const ModuleError& failure) {
        RouteFailure(run, failure.Number(), failure.Description());
    } catch (const std::exception& failure) {
        RouteFailure(run, 0, QString::fromLocal8Bit(failure.what()));
    }
}

// Returns true when the command may run now. False means either held for later or refused, and Run
// does nothing more in both cases.
bool LoggerCommands::MayStart(CommandRun& run)
{
    // This is the enum value, which each command has. The row's own code is 0 for the commands
    // from RecoverData on.
    const int code = static_cast<int>(run.spec.command);
    // A live read in flight: every command waits for it, whether "Read Pi" is still on
    // or not, and runs again from its start once the read has ended.
    if (window_.IsLiveReadInFlight()) {
        // One command is held at a time, with the window locked; a second one is refused.
        if (window_.vars.iPendingCmd == 0) {
            // Run returns right after this without unlocking, so the lock stays until the held
            // command has run and reaches Unlock.
            if (run.spec.locks) window_.EnableMainControls(false);
            window_.DeferLoggerCommand(code);
        }
        return false;
    }
    // Anything else on the link (a command that runs, a second click of Set Offset):
    // refused, never sent.
    if (window_.IsExchangeRunning()) return false;
    // The live read on: its timer stops while the command runs.
    if (run.spec.code != 0 && panel_.ReadSwitchOn() && window_.vars.iPendingCmd != code) {
        // Reached only by commands whose row has a code. A command that is already pending under
        // its own code is not deferred a second time.
        window_.DeferLoggerCommand(code);
        run.resumeRead = true;
    }
    return true;
}

void LoggerCommands::Body(CommandRun& run)
{
    // The bodies return nothing: a plain return leads to NormalEnd, a throw to RouteFailure.
    switch (run.spec.command) {
    case LoggerCommand::ClearData: ClearData(run); break;
    case LoggerCommand::LoadConfig: LoadConfig(run); break;
    case LoggerCommand::LoadData: LoadData(run); break;
    case LoggerCommand::StartRecord: StartRecord(run); break;
    case LoggerCommand::SendConfig: SendConfig(run); break;
    case LoggerCommand::StopRecord: StopRecord(run); break;
    case LoggerCommand::SetOffset: SetOffset(run); break;
    case LoggerCommand::RecoverData: RecoverData(run); break;
    case LoggerCommand::SetRealTime: SetRealTime(run); break;
    case LoggerCommand::ChangePassword: ChangePassword(run); break;
    case LoggerCommand::ModemFunction: ModemFunction(run); break;
    case LoggerCommand::ReadVersion: ReadVersion(run); break;
    case LoggerCommand::None: break;
    }
}

// Mirrors the test made before locking, so Set Offset, which does not lock, does not unlock
// either.
void LoggerCommands::Unlock(const CommandRun& run)
{
    if (run.spec.locks) window_.EnableMainControls(true);
}

void LoggerCommands::NormalEnd(CommandRun& run)
{
    Unlock(run);
    // Set by SendConfig for a wrong model: the tab, the focus and the live read are then left as
    // they are.
    if (run.clearStatusOnly) {
        window_.ClearLoggerStatus();
        window_.unsetCursor();
        return;
    }
    // The tab comes forward before the focus moves, because the buttons that may take the focus
    // are on it.
    if (run.bringTab && window_.CurrentTab() != FrmMain::TabLogger) window_.SelectTab(FrmMain::TabLogger);
    MoveFocus(run.focus);
    window_.unsetCursor();
    // Comes after the unlock, since a tick of the live read does nothing while the Logger menu is
    // disabled.
    ResumeLiveRead(run);
}

void LoggerCommands::RouteFailure(CommandRun& run, long number, QString description)
{
    const LoggerCommandSpec& spec = run.spec;
    // The route is settled first; the box is then shown while the window is still locked, and the
    // unlocking follows once the user has closed it.
    const FailureRoute route = RouteOf(spec, number);
    switch (route.box) {
    case FailureRoute::Box::None: break;
    case FailureRoute::Box::Description:
        MessageBox::Show(description, Icon::Critical, Buttons::Ok, Caption(route.captionSuffix));
        break;
    case FailureRoute::Box::ModuleError:
        mdlMain::ShowModuleError(description, QString::fromLatin1(spec.failureTitle));
        break;
    }
    Unlock(run);
    if (route.resetStatus) window_.ClearLoggerStatus();
    if (spec.tabAfterFailure && window_.CurrentTab() != FrmMain::TabLogger) window_.SelectTab(FrmMain::TabLogger);
    // Uses the row's focus and not run.focus, so a change made by the body has no effect after a
    // failure.
    if (spec.focusAfterFailure) MoveFocus(spec.focus);
    window_.unsetCursor();
    if (route.resumeLiveRead) {
        // Sets the flag even if this run never stopped the timer; ResumeLiveRead still requires
        // the switch to be on.
        run.resumeRead = true;
        ResumeLiveRead(run);
    }
    // An exception skips the line at the end of SetOffset that clears the flag. Left set, it would
    // make each later Set Offset return without doing its work.
    if (spec.command == LoggerCommand::SetOffset) panel_.SetOffsetBusy(false);
}

void LoggerCommands::MoveFocus(Focus focus)
{
    switch (focus) {
    case Focus::SendConfig: panel_.FocusCommandButton(0); break;
    case Focus::LoadConfig: panel_.FocusCommandButton(1); break;
    case Focus::SetTime: panel_.FocusCommandButton(2); break;
    case Focus::StopRecord: panel_.FocusCommandButton(4); break;
    case Focus::ScaleMax: panel_.FocusScaleMax(); break;
    case Focus::Window:
        // A minimized window is left minimized instead of being activated.
        if (!window_.isMinimized()) window_.activateWindow();
        break;
    case Focus::Unchanged: break;
    }
}

void LoggerCommands::ResumeLiveRead(const CommandRun& run)
{
    // Needs both the wish of the run and the switch, which the user may have turned off in the
    // meantime.
    if (run.resumeRead && panel_.ReadSwitchOn()) window_.ResumeLiveRead();
}

// A version of exactly -1 marks a module of another model. The box is shown here, so callers just
// return. The row must have a wrong-model text, which is why commands with null texts do not call
// this.
bool LoggerCommands::ModelChecked(const CommandRun& run)
{
    if (Logger().GetVersion() != -1.0f) return true;
    MessageBox::Show(QString::fromLatin1(run.spec.wrongModelText), Icon::Critical, Buttons::Ok,
                     Caption(QString::fromLatin1(run.spec.wrongModelCaption)));
    return false;
}

bool LoggerCommands::Confirmed(const QString& text, bool okCancel, const QString& captionSuffix)
{
    const Answer answer = MessageBox::Show(text, okCancel ? Icon::Question : Icon::Exclamation,
                                           okCancel ? Buttons::OkCancel : Buttons::YesNo, Caption(captionSuffix), 2);
    // The two box styles have different positive answers; another answer counts as a refusal.
    return answer == Answer::Yes || answer == Answer::Ok;
}

void LoggerCommands::RefreshMain()
{
    // The settings are read from the logger before they are shown, so the window follows the
    // module and not what was meant to be written.
    Logger().ReadConfigMain();
    window_.ShowLoggerSettings();
}

// ---- configuration ----

void LoggerCommands::SendConfig(CommandRun& run)
{
    if (!ModelChecked(run)) {
        run.clearStatusOnly = true;
        return;
    }
    // Done before the texts are read, so the checks below see the tidied boxes.
    panel_.TidySettings();
    if (panel_.LoggerNameText().trimmed().isEmpty())
        Fail(ErrorNumber::IncompleteInput, QStringLiteral("You didn't fill logger's name, please do it first ."));
    if (panel_.ChannelNameText().trimmed().isEmpty())
        Fail(ErrorNumber::IncompleteInput, QStringLiteral("You didn't fill channel's name, please do it first ."));
    // Equal values are refused too: 0 and 0 fails, 4 and 20 passes.
    if (LeadingNumber(panel_.ScaleMinText()) >= LeadingNumber(panel_.ScaleMaxText())) {
        MessageBox::Show(QStringLiteral("At least you should set Max scale value more than Min scale value ."),
                         Icon::Critical, Buttons::Ok, QStringLiteral("Configuration Not Correct"));
        // The box has told the user what to correct, so this ends as a normal return, with the
        // focus on the maximum and the tab left alone.
        run.bringTab = false;
        run.focus = Focus::ScaleMax;
        run.resumeRead = true;
        return;
    }
    // Up to the end of the confirmation nothing has been written, so the user can still back out
    // without a change to the module.
    if (!window_.CheckLoggerPassword()) return;
    if (!Confirmed(QStringLiteral("If you send config, all data in this module will be lost .\r\n\r\n"
                                  "Do you wish to continue ?"),
                   true, QStringLiteral(", Are you sure ?")))
        return;
    window_.StoreLoggerSettings();
    pq71Logger& logger = Logger();
    // Recording is switched off before the data is cleared, so no new record comes in ahead of the
    // new configuration. There is no rollback: if a step throws, the earlier ones stay done and
    // the later ones are skipped.
    logger.WriteRecordEnabled(false);
    logger.ClearData();
    logger.WriteConfig();
    // Read back after the write, so the window shows what the logger reports.
    logger.ReadConfig();
    window_.ShowLoggerSettings();
    Inform(QStringLiteral("Send Config Success"));
}

void LoggerCommands::LoadConfig(CommandRun& run)
{
    if (!ModelChecked(run)) return;
    pq71Logger& logger = Logger();
    logger.ReadConfig();
    if (!logger.Calibrated()) {
        // An uncalibrated logger does not record: stopped first, and the box says so.
        logger.WriteRecordEnabled(false);
        MessageBox::Show(QStringLiteral("Module didn't calibrated yet !, please contact support .\r\n\r\n"
                                        "Recording of this module has been stopped ."),
                         Icon::Critical, Buttons::Ok, Caption(QStringLiteral(", Load Config Failed")));
        // The number keeps RouteFailure from showing a second box; it still unlocks the window and
        // resets the status. The settings of the uncalibrated module are not shown.
        Fail(ErrorNumber::AlreadyReported, QString());
    }
    window_.ShowLoggerSettings();
    Inform(QStringLiteral("Load Config Success"));
}

// ---- clock and recording ----

void LoggerCommands::SetRealTime(CommandRun& /*run*/)
{
    // The ready state is asked once, before the dialog opens, and handed over as it was then.
    window_.ShowClockDialog(Logger().IsReady());
    if (panel_.BarShowsRecording()) RefreshMain();
}

void LoggerCommands::StartRecord(CommandRun& run)
{
    if (!ModelChecked(run)) return;
    pq71Logger& logger = Logger();
    // A logger that already records needs nothing, so the user is not asked for the password.
    if (logger.ReadRecordEnabled()) return;
    if (!window_.CheckLoggerPassword()) return;
    if (logger.RTC() == mdlMain::ParseDateTimeText(QStringLiteral("1/1/2000"))) {
        MessageBox::Show(QStringLiteral("This module's time is invalid, please setup time in this module first ."),
                         Icon::Exclamation, Buttons::Ok, Caption(QStringLiteral(", Warning !")));
        run.focus = Focus::SendConfig;
        // Returning normally, the run has to ask for the live read itself in case MayStart did not
        // stop it.
        run.resumeRead = true;
        return;
    }
    logger.WriteRecordEnabled(true);
    // Reads the state back so that the window shows the recording as started.
    RefreshMain();
}

void LoggerCommands::StopRecord(CommandRun& run)
{
    pq71Logger& logger = Logger();
    // Tested first, so a logger that does not record ends the command without a box or a password.
    if (!logger.ReadRecordEnabled()) return;
    if (!ModelChecked(run) || !window_.CheckLoggerPassword()) return;
    if (!Confirmed(QStringLiteral("Are you sure to stop recording ?"), false, QStringLiteral(", Warning !"))) return;
    logger.WriteRecordEnabled(false);
    RefreshMain();
}

void LoggerCommands::ClearData(CommandRun& run)
{
    // The model is tested before the password, so the user is not asked for one when the module is
    // the wrong kind.
    if (!ModelChecked(run) || !window_.CheckLoggerPassword()) return;
    if (!Confirmed(QStringLiteral("Are you sure to Clear data in logger ?"), false, QStringLiteral(", Warning !")))
        return;
    Logger().ClearData();
    RefreshMain();
    // Set after RefreshMain has updated the window, and only when the clearing went through; an
    // exception leaves the old count showing.
    panel_.SetRecordCountText(QStringLiteral("0"));
}

// ---- password, modem, version ----

void LoggerCommands::ChangePassword(CommandRun& run)
{
    if (!ModelChecked(run)) return;
    pq71Logger& logger = Logger();
    frmPass& dialog = window_.PasswordDialog();
    // Reset once, ahead of the loop; the repeated passes call SetPass alone.
    dialog.Reset();
    for (;;) {
        dialog.SetPass();
        dialog.exec();
        // An unset bChange after the dialog closes means the user gave up, which ends the loop
        // without a check.
        if (!dialog.bChange) break;
        if (!logger.ChkPassword(dialog.Password()))
            MessageBox::Show(QStringLiteral("Old password is wrong"), Icon::Critical);
        const bool same = dialog.NewPassword() == dialog.ConfirmPassword();
        if (!same)
            MessageBox::Show(QStringLiteral("New password is not the same as confirm password"), Icon::Exclamation);
        // Each pass asks the logger twice, whether or not the new texts agree.
        const bool oldStillRight = logger.ChkPassword(dialog.Password());
        // Both conditions must hold, or the dialog opens again after the boxes that named the
        // trouble.
        if (same && oldStillRight) break;
    }
    // Both ways out of the loop arrive here, and only a confirmed change goes on to the write.
    if (!dialog.bChange) return;
    const QString newPassword = dialog.NewPassword();
    logger.LetPassword(newPassword);
    // What the logger now holds must be the new password.
    if (!logger.ChkPassword(newPassword)) Fail(ErrorNumber::ObjectBase, QStringLiteral("Send 'Password' error"));
    Inform(QStringLiteral("Change Password Complete"));
}

// Returns 0 to 9, or -1 when the user cancels or clears the text. A text that is no number throws
// instead of asking again.
int LoggerCommands::AskRingCount(int current)
{
    const QString n = QString::number(current);
    const QString prompt = QStringLiteral("Old number of ringing to recieve modem = '") + n +
                           QStringLiteral("' .\r\n\r\nFill new value ( 1 - 9 ) will change this config .\r\n\r\n"
                                          "Value '0' mean module wouldn't accept any call .");
    for (;;) {
        const QString answer = MessageBox::InputBox(prompt, QStringLiteral("Change Modem Function"), n);
        // Tested before trimming, so an answer of blanks alone is not a cancel but goes on to the
        // type mismatch.
        if (answer.isEmpty()) return -1;
        bool isNumber = false;
        const double typed = answer.trimmed().toDouble(&isNumber);
        if (!isNumber) Fail(TypeMismatch, QStringLiteral("Type mismatch"));
        // Rounded before the range is checked, so 9.5 (which would be 10) asks again.
        const double rings = std::nearbyint(typed);
        // Halves go to the even number, so 8.5 returns 8; 12 is out of range and brings the same
        // question back.
        if (rings >= 0 && rings <= MostRings) return static_cast<int>(rings);
    }
}

void LoggerCommands::ModemFunction(CommandRun& run)
{
    // The row's code is 0, so MayStart never sets this. Set first, it covers the early returns
    // below.
    run.resumeRead = true;
    pq71Logger& logger = Logger();
    const int current = logger.GetNumRing();
    const int rings = AskRingCount(current);
    // A cancel and an unchanged number both end here, without a write to the module.
    if (rings < 0 || rings == current) return;
    // Zero shuts out incoming calls, so it needs a second confirmation; the other values are
    // written directly.
    if (rings == 0 && !Confirmed(QStringLiteral("Value '0' mean module wouldn't accept any call .\r\n\r\n"
                                                "Do you wish to continue ?"),
                                 false, QStringLiteral(", Change Modem Function")))
        return;
    logger.LetNumRing(rings);
}

void LoggerCommands::ReadVersion(CommandRun& /*run*/)
{
    pq71Logger& logger = Logger();
    QByteArray reply = logger.GetModule().toLatin1();
    // A stray byte before the model name is not part of the identity.
    const qsizetype model = LoggerCodecs::FindModelName(reply);
    // A position of 2 drops the first two bytes. At 0 or below there is nothing to cut and the
    // reply stays whole.
    if (model > 0) reply = reply.mid(model);
    const QStringList parts = QString::fromLatin1(reply).split(QStringLiteral(" version "), Qt::KeepEmptyParts,
                                                               Qt::CaseInsensitive);
    // "PQ71 version 1.25" splits into "PQ71" and "1.25". Without the separator there is a single
    // part, and parts[1] below would be out of range.
    if (parts.size() < 2) Fail(0, QString());
    QString text = parts[0] + QStringLiteral(" Module,  FirmWare Version ") +
                   mdlForm::FormatNumber(LeadingSingle(parts[1]), QStringLiteral("0.0##"));
    // The memory figure is multiplied as a count of banks: 8 gives 8 * 64 = 512 kB.
    if (parts[0].toLower() == QStringLiteral("pq71"))
        text += QStringLiteral(" (Memory ") + QString::number(logger.Memory().toLong() * KilobytesPerBank) +
                QStringLiteral(" kB)");
    Inform(text, QStringLiteral(", About Module"));
}

// ---- offset ----

void LoggerCommands::SetOffset(CommandRun& run)
{
    // Set ahead of the exits, so the live read comes back after a refusal or a declined password
    // too.
    run.resumeRead = true;
    // Protects a run that is still waiting in a box or dialog: a second entry leaves before it
    // touches the flag.
    if (panel_.OffsetBusy()) return;
    // The offset as the box holds it now, read through its clean-up.
    double offset = panel_.OffsetForWrite();
    panel_.SetOffsetBusy(true);
    pq71Logger& logger = Logger();
    // A module that is not ready still holds data; the offset is then left unwritten and the
    // password is not asked for.
    if (!logger.IsReady()) {
        MessageBox::Show(QStringLiteral("Can't set Offset value while Module have data ."), Icon::Exclamation);
    } else if (window_.CheckLoggerPassword()) {
        logger.LetOffset(0, offset);
        // Asks for a read straight after the write, so the panel need not wait for the next
        // timeout to show the new offset.
        window_.LiveReadTick();
    }
    panel_.SetOffsetBusy(false);
}
