#pragma once

#include <QString>

// The logger commands of the "Logger" menu and the Logger tab. The first seven values
// are the held-command codes of iPendingCmd; the commands after them are held with their
// own values too.
enum class LoggerCommand {
    None = 0,
    ClearData = 1,
    LoadConfig = 2,
    LoadData = 3,
    StartRecord = 4,
    SendConfig = 5,
    StopRecord = 6,
    SetOffset = 7,
    RecoverData = 8,
    SetRealTime = 9,
    ChangePassword = 10,
    ModemFunction = 11,
    ReadVersion = 12,
};

// What the command frame does for one command: which steps it takes and with which
// texts. Data only; the frame and the bodies read it.
struct LoggerCommandSpec {
    // Where the focus goes at the normal end.
    enum class Focus { Unchanged, SendConfig, LoadConfig, SetTime, StopRecord, ScaleMax, Window };
    // How a failure that is not one of the special numbers is shown.
    enum class FailureBox {
        ModuleError,            // ShowModuleError with the title, then the status reset
        ModuleErrorKeepStatus,  // the same box, the status kept, the live read resumed
        Plain,                  // the description alone, the status kept
    };

    LoggerCommand command;
    int code;                    // iPendingCmd value of the Part's hold, 0: none
    const char* wrongModelText;  // the model check's text, nullptr: no model check
    const char* wrongModelCaption;
    bool locks;                  // locks the window (all but Set Offset)
    bool bringsTab;              // brings the Logger tab forward at the normal end
    bool tabAfterFailure;        // ... and after a failure too
    Focus focus;
    bool focusAfterFailure;
    const char* failureTitle;
    FailureBox failureBox;
};

// How a command's failure is reported and what follows it.
struct FailureRoute {
    enum class Box {
        None,         // the command already showed its own box
        ModuleError,  // the title's box with "Please try again ."
        Description,  // the description alone, critical
    };
    Box box = Box::ModuleError;
    QString captionSuffix;  // of the description box, after the program's title
    bool resetStatus = true;
    bool resumeLiveRead = false;
};

const LoggerCommandSpec& SpecOf(LoggerCommand command);
// The route of a failure with its error number.
FailureRoute RouteOf(const LoggerCommandSpec& spec, long number);
// The command of a held-command value; None for any other value.
LoggerCommand CommandOfCode(int code);
// The command of the Logger tab's button cmdLGConfig(index); None outside 0 to 5.
LoggerCommand CommandOfButton(int index);
