// The command table and the failure routing as data, without a window.
#include "LoggerCommandTable.h"
#include "ModuleError.h"

#include <gtest/gtest.h>

namespace {

using C = LoggerCommand;
using Box = FailureRoute::Box;

// A command and the error number it failed with, followed by the route expected for that pair.
struct RouteCase {
    const char* name;
    C command;
    long number;
    Box box;
    const char* caption;
    bool resetStatus;
    bool resumeLiveRead;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

// The same number can route differently by command: IncompleteInput gives a plain description
// after SendConfig but the module error box after StartRecord. NoRecordData resumes the live read
// after LoadData and not after RecoverData.
const RouteCase routeCases[] = {
    {"AlreadyReported", C::LoadConfig, ErrorNumber::AlreadyReported, Box::None, "", true, false},
    {"IncompleteSendConfig", C::SendConfig, ErrorNumber::IncompleteInput, Box::Description,
     ", Configuration Not Complete", false, true},
    // 1000 of another command is its own failure text.
    {"IncompleteElsewhere", C::StartRecord, ErrorNumber::IncompleteInput, Box::ModuleError, "", true, false},
    {"NoRecordDataOfLoadData", C::LoadData, ErrorNumber::NoRecordData, Box::Description, ", Load Data Failed", false,
     true},
    {"NoRecordDataOfRecoverData", C::RecoverData, ErrorNumber::NoRecordData, Box::Description,
     ", Recover Data Failed", false, false},
    {"NoAnswer", C::ClearData, ErrorNumber::NoResponse, Box::ModuleError, "", true, false},
    {"WrongReply", C::ReadVersion, ErrorNumber::ObjectBase, Box::ModuleError, "", true, false},
    {"SetOffsetPlainBox", C::SetOffset, ErrorNumber::NoResponse, Box::Description, "", false, true},
    {"ModemKeepsTheStatus", C::ModemFunction, 13, Box::ModuleError, "", false, true},
};

class Routing : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routing, PerSpecialNumber)
{
    const RouteCase& c = GetParam();
    // The route follows from the command's table row and the number alone, so no window or logger
    // is needed.
    const FailureRoute route = RouteOf(SpecOf(c.command), c.number);
    EXPECT_EQ(route.box, c.box);
    EXPECT_EQ(route.captionSuffix, c.caption);
    EXPECT_EQ(route.resetStatus, c.resetStatus);
    EXPECT_EQ(route.resumeLiveRead, c.resumeLiveRead);
}

INSTANTIATE_TEST_SUITE_P(Numbers, Routing, ::testing::ValuesIn(routeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandTable, EveryRowIsItsOwnAndCodesRoundTrip)
{
    for (int code = 1; code <= 12; ++code) {
        const C command = CommandOfCode(code);
        // ASSERT leaves the test at the first code without a command, before its row is looked up.
        ASSERT_NE(command, C::None) << code;
        // A row that sits in another command's place in the table is caught here.
        EXPECT_EQ(SpecOf(command).command, command) << code;
        EXPECT_NE(QString::fromLatin1(SpecOf(command).failureTitle), "") << code;
        // The held-command codes of the first seven.
        EXPECT_EQ(SpecOf(command).code, code <= 7 ? code : 0) << code;
    }
    // Codes just outside 1 to 12 and buttons outside 0 to 5 give None and not a neighbouring
    // command.
    EXPECT_EQ(CommandOfCode(0), C::None);
    EXPECT_EQ(CommandOfCode(13), C::None);
    // Setting the offset is marked in the table as a command that does not lock.
    EXPECT_FALSE(SpecOf(C::SetOffset).locks);
    EXPECT_EQ(CommandOfButton(0), C::SendConfig);
    EXPECT_EQ(CommandOfButton(5), C::ClearData);
    EXPECT_EQ(CommandOfButton(6), C::None);
    EXPECT_EQ(CommandOfButton(-1), C::None);
}

}  // namespace
