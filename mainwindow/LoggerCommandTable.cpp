/*
 * Holds the fixed facts of each logger command and the mappings onto them. SpecOf finds a
 * command's row, CommandOfCode and CommandOfButton turn plain numbers into commands, and RouteOf
 * combines a row with an error number into the way a failure is shown. The rows are constant, so
 * what varies during a run has to be kept by the caller.
 */
#include "LoggerCommandTable.h"

#include "ModuleError.h"

#include <array>

namespace {

using C = LoggerCommand;
using F = LoggerCommandSpec::Focus;
using B = LoggerCommandSpec::FailureBox;

constexpr const char* WrongModule = ", Wrong Module";

// clang-format off
const std::array<LoggerCommandSpec, 12> Specs = {{
    // command, code, wrong-model text, its caption, locks, tab, tab after failure, focus, focus after failure, failure title, failure box
    {C::ClearData, 1, "This module is not PQ71 . Can't Clear data in this module .", WrongModule,
     true, false, false, F::LoadConfig, false, "Clear Data Failed", B::ModuleError},
    {C::LoadConfig, 2, "This module is not PQ71 . Can't load config from this module .", WrongModule,
     true, true, false, F::LoadConfig, false, "Load Config Failed", B::ModuleError},
    {C::LoadData, 3, "This module is not PQ71 . Can't load data from this module .", WrongModule,
     true, false, false, F::Window, false, "Load Data Failed", B::ModuleError},
    {C::StartRecord, 4, "This module is not PQ71 . Can't start record to this module .", WrongModule,
     true, true, false, F::LoadConfig, true, "Start Record Failed", B::ModuleError},
    {C::SendConfig, 5, "This module is not PQ71 . Can't send config to this module .", WrongModule,
     true, true, true, F::SendConfig, true, "Send Configuration Failed", B::ModuleError},
    {C::StopRecord, 6, "This module is not PQ71 . Can't stop this module from recording .", WrongModule,
     true, true, false, F::StopRecord, false, "Stop Record Failed", B::ModuleError},
    {C::SetOffset, 7, nullptr, nullptr,
     false, false, false, F::Unchanged, false, "Set Offset Failed", B::Plain},
    {C::RecoverData, 0, "This module is not PQ71 . Can't recover data from this module .", WrongModule,
     true, false, false, F::Window, false, "Recover Data Failed", B::ModuleError},
    {C::SetRealTime, 0, nullptr, nullptr,
     true, true, false, F::SetTime, false, "Set Time Failed", B::ModuleError},
    {C::ChangePassword, 0, "This module is not PQ71 . Can't change password of this module .", ", Change Password Failed",
     true, false, false, F::Unchanged, false, "Change Password Failed", B::ModuleError},
    {C::ModemFunction, 0, nullptr, nullptr,
     true, false, false, F::Unchanged, false, "Modem Function Failed", B::ModuleErrorKeepStatus},
    {C::ReadVersion, 0, nullptr, nullptr,
     true, false, false, F::Unchanged, false, "Read Version Failed", B::ModuleError},
}};
// clang-format on

}  // namespace

// The row is found by position, so the rows must stay in the order of the enum values: ClearData,
// 1, is row 0 and ReadVersion, 12, is row 11. None has no row and must be sorted out before the
// call.
const LoggerCommandSpec& SpecOf(LoggerCommand command)
{
    return Specs[static_cast<std::size_t>(command) - 1];
}

LoggerCommand CommandOfCode(int code)
{
    // The cast relies on the enum values running from 1 without gaps up to the number of rows: 7
    // gives SetOffset, 0 and 13 give None.
    return code >= 1 && code <= static_cast<int>(Specs.size()) ? static_cast<LoggerCommand>(code) : C::None;
}

LoggerCommand CommandOfButton(int index)
{
    // This is the order of the buttons, not of the enum. LoggerCommands::MoveFocus uses the same
    // positions as plain numbers, so a change here must be made there too.
    static constexpr std::array<LoggerCommand, 6> Buttons = {C::SendConfig, C::LoadConfig, C::SetRealTime,
                                                             C::StartRecord, C::StopRecord, C::ClearData};
    return index >= 0 && index < static_cast<int>(Buttons.size()) ? Buttons[static_cast<std::size_t>(index)] : C::None;
}

FailureRoute RouteOf(const LoggerCommandSpec& spec, long number)
{
    using Box = FailureRoute::Box;
    // The defaults stand when no branch below matches: the module error box, the status reset and
    // no resumed live read. The special error numbers are tested before the row's failureBox and
    // therefore win over it.
    FailureRoute route;
    if (number == ErrorNumber::AlreadyReported) {
        route.box = Box::None;
    } else if (number == ErrorNumber::IncompleteInput && spec.command == C::SendConfig) {
        // The number has this meaning for SendConfig alone; from another command it falls through
        // to the row's own box.
        route = {Box::Description, QStringLiteral(", Configuration Not Complete"), false, true};
    } else if (number == ErrorNumber::NoRecordData) {
        // The caption comes from the row, for example ", Load Data Failed". The status is kept,
        // and the live read resumes except after RecoverData.
        route = {Box::Description, QStringLiteral(", ") + QString::fromLatin1(spec.failureTitle), false,
                 spec.command != C::RecoverData};
    } else if (spec.failureBox == B::Plain) {
        // An empty suffix leaves the program's title alone as the caption.
        route = {Box::Description, QString(), false, true};
    } else if (spec.failureBox == B::ModuleErrorKeepStatus) {
        route = {Box::ModuleError, QString(), false, true};
    }
    return route;
}
