#pragma once

#include "LoggerCommandTable.h"

#include <QString>

class FrmMain;
class LoggerPanel;
class pq71Logger;

// Runs every logger command inside one frame: lock, hold behind a live read, hourglass,
// the command's body (with the model check, the password gate and the confirmation as
// steps it calls), the normal end (unlock, tab, focus, live read resumed) and the one
// failure routing. Which steps a command takes and with which texts is the command
// table's data.
class LoggerCommands {
public:
    LoggerCommands(FrmMain& window, LoggerPanel& panel);

    // Runs a command from its start (a menu entry, a button, the held-command timer).
    void Run(LoggerCommand command);

private:
    // One run of a command: its table row and how its end goes.
    struct CommandRun {
        const LoggerCommandSpec& spec;
        bool bringTab;
        LoggerCommandSpec::Focus focus;
        bool resumeRead = false;     // the run stopped the live-read timer, or the body
                                     // resumes the live read on every way out
        bool clearStatusOnly = false;  // unlock with a status reset, nothing else
    };

    // ---- frame steps ----
    // Part of the hold step: false when the command is held behind a live read or
    // refused because another exchange runs.
    bool MayStart(CommandRun& run);
    void Body(CommandRun& run);
    void NormalEnd(CommandRun& run);
    void RouteFailure(CommandRun& run, long number, QString description);
    void Unlock(const CommandRun& run);
    void MoveFocus(LoggerCommandSpec::Focus focus);
    void ResumeLiveRead(const CommandRun& run);
    // The model check: false (after its box) for a logger of another model.
    bool ModelChecked(const CommandRun& run);
    // A question whose second button is the default; true for Yes or OK.
    bool Confirmed(const QString& text, bool okCancel, const QString& captionSuffix);

    // ---- command bodies ----
    void SendConfig(CommandRun& run);
    void LoadConfig(CommandRun& run);
    void SetRealTime(CommandRun& run);
    void StartRecord(CommandRun& run);
    void StopRecord(CommandRun& run);
    void ClearData(CommandRun& run);
    void ChangePassword(CommandRun& run);
    void ModemFunction(CommandRun& run);
    void ReadVersion(CommandRun& run);
    void SetOffset(CommandRun& run);
    // The record download's commands: their bodies plug in here
    // (LoggerDataCommands.cpp).
    void LoadData(CommandRun& run);
    void RecoverData(CommandRun& run);

    // The logger's settings and status shown again after a command changed them.
    void RefreshMain();
    // Asks for a ring count until one of 0 to 9 is typed; -1 when cancelled.
    int AskRingCount(int current);

    pq71Logger& Logger();

    FrmMain& window_;
    LoggerPanel& panel_;
};
