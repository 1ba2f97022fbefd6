// The logger status computed from a logger's facts, without widgets: state, captions,
// counts, capacity, latest time, memory share, bar and the commands it allows.
#include "LoggerStatus.h"
#include "mdlMain.h"

#include <QDate>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Facts = LoggerStatus::Facts;
using State = LoggerStatus::State;
using Rgb = LoggerStatus::Rgb;

// Four banks at two bytes a record: bank 0 holds 64496 bytes and the other three 65520 each,
// 261056 bytes together, and half of that is 130528 records.
constexpr double FourBanks = 130528;
// Handed to Of as the scale shown before. It differs from FourBanks, so a row that expects it
// proves that the old scale was kept and not replaced by the capacity.
constexpr double PreviousScale = 32000;

// The stopped logger with valid data that the rows vary. Record 1 falls on the start time, so
// record 100 lies 99 intervals of 60 s later: 12:00:00 plus 99 minutes is the 13:39:00 of the
// unchanged rows.
Facts Base()
{
    Facts f;
    f.dataValid = true;
    f.fullRecord = FourBanks;
    f.recordCount = 100;
    f.lastRecord = 100;
    f.startTime = DateValues::FromDateTime(QDate(2008, 3, 15), QTime(12, 0));
    f.storeTime = 60;
    f.percentBatt = 0.875f;
    return f;
}

// One set of facts with everything expected from it. The scale and the bar length are in records,
// and an empty bar colour stands for a state that has none.
struct StatusCase {
    const char* name;
    Facts facts;
    State state;
    const char* caption;
    const char* latest;
    const char* count;
    const char* total;
    const char* tip;
    double scale;
    double barRecords;
    bool barAtHalf;
    bool textInside;
    std::optional<Rgb> bar;
    Rgb box;
    bool canStart;
    bool canClear;
};

// GoogleTest finds this by the argument's namespace and prints the row's name in a failure instead
// of the struct's bytes, so it has to stay beside StatusCase.
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes a plain function pointer, so the lambdas in the table cannot capture. Each call changes a
// fresh Base, and no row sees another row's changes.
Facts With(void (*change)(Facts&))
{
    Facts f = Base();
    change(f);
    return f;
}

// Shares are records over capacity: 100 of 130528 is 0.0766 %, shown as 0.08 %. The pair around
// the middle pins the border at 65264, exactly half of 130528: there the status text is still
// beside the bar, and one record more moves it inside.
const StatusCase cases[] = {
    {"Ready", With([](Facts& f) { f.ready = true; }), State::ReadyToStart, "Ready to Start", "15/03/2008  13:39:00",
     "100", "130528", "Memory used  0.08 %", FourBanks, 100, false, false, std::nullopt, LoggerStatus::ReadyBox, true,
     false},
    {"Recording", With([](Facts& f) { f.recording = true; }), State::Recording, "Recording", "15/03/2008  13:39:00",
     "100", "130528", "Memory used  0.08 %", FourBanks, 100, false, false, LoggerStatus::RecordingBar,
     LoggerStatus::RecordingBox, false, false},
    {"Stopped", Base(), State::RecordStop, "Record Stop", "15/03/2008  13:39:00", "100", "130528",
     "Memory used  0.08 %", FourBanks, 100, false, false, LoggerStatus::StoppedBar, LoggerStatus::StoppedBox, false,
     true},
    // A rolled Roll Over memory counts its last record; while recording one record less
    // fits.
    {"RolledRecording",
     With([](Facts& f) {
         f.recording = true;
         f.recordMode = 1;
         f.rolled = true;
         // Record 200000 comes 199999 minutes after the start, which is 138 days, 21 hours and 19
         // minutes, so the latest time is 01/08/2008 09:19:00.
         f.lastRecord = 200000;
     }),
     State::Recording, "Recording (Fulled)", "01/08/2008  09:19:00", "200000", "130527", "Memory used  100.0 %",
     FourBanks - 1, FourBanks - 1, false, true, LoggerStatus::RecordingBar, LoggerStatus::RecordingBox, false, false},
    {"RolledStopped",
     With([](Facts& f) {
         f.recordMode = 1;
         f.rolled = true;
         f.lastRecord = 200000;
     }),
     State::RecordStop, "Record Stop (Fulled)", "01/08/2008  09:19:00", "200000", "130528", "Memory used  100.0 %",
     FourBanks, FourBanks, false, true, LoggerStatus::StoppedBar, LoggerStatus::StoppedBox, false, true},
    // Full Stop counts the records, whatever the last record says.
    {"FullStopCountsRecords", With([](Facts& f) { f.lastRecord = 5000; }), State::RecordStop, "Record Stop",
     "15/03/2008  13:39:00", "100", "130528", "Memory used  0.08 %", FourBanks, 100, false, false,
     LoggerStatus::StoppedBar, LoggerStatus::StoppedBox, false, true},
    {"Empty", With([](Facts& f) { f.recordCount = 0; f.ready = true; }), State::ReadyToStart, "Ready to Start", "--",
     "0", "130528", "Memory used  0.0 %", FourBanks, 0, false, false, std::nullopt, LoggerStatus::ReadyBox, true,
     false},
    {"JustOverHalfIsInside", With([](Facts& f) { f.recordCount = 65265; }), State::RecordStop, "Record Stop",
     "29/04/2008  19:44:00", "65265", "130528", "Memory used  50.0 %", FourBanks, 65265, false, true,
     LoggerStatus::StoppedBar, LoggerStatus::StoppedBox, false, true},
    {"HalfIsBeside", With([](Facts& f) { f.recordCount = 65264; }), State::RecordStop, "Record Stop",
     "29/04/2008  19:43:00", "65264", "130528", "Memory used  50.0 %", FourBanks, 65264, false, false,
     LoggerStatus::StoppedBar, LoggerStatus::StoppedBox, false, true},
    // Pointers that make no sense: half a bar of the scale shown before.
    {"Unknown", With([](Facts& f) { f.dataValid = false; }), State::RecordStop, "Unknown", "Unknown", "--", "130528",
     "Memory used  50.0 %", PreviousScale, PreviousScale / 2, true, true, LoggerStatus::StoppedBar,
     LoggerStatus::StoppedBox, false, true},
    {"NoCapacity",
     With([](Facts& f) {
         f.dataValid = false;
         // Without a capacity there is no share to show, so the tip ends in dashes, while the
         // Unknown row above, with its four banks, still gives 50.0 %.
         f.fullRecord = 0;
         f.ready = true;
     }),
     State::ReadyToStart, "Unknown", "Unknown", "--", "0", "Memory used  --", PreviousScale, PreviousScale / 2, true,
     true, std::nullopt, LoggerStatus::ReadyBox, true, false},
};

class StatusOfFacts : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusOfFacts, ComputesWhatThePanelDraws)
{
    const StatusCase& c = GetParam();
    const LoggerStatus s = LoggerStatus::Of(c.facts, PreviousScale);
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.Tag(), QString::number(int(c.state)));
    EXPECT_EQ(s.caption, c.caption);
    // The same for each row, also for those with invalid data, because no row changes the start
    // time. The battery text below is fixed for the same reason.
    EXPECT_EQ(s.startText, "15/03/2008  12:00:00");
    EXPECT_EQ(s.latestText, c.latest);
    EXPECT_EQ(s.countText, c.count);
    EXPECT_EQ(s.totalText, c.total);
    EXPECT_EQ(s.memoryUsedTip, c.tip);
    EXPECT_EQ(s.batteryText, "87.5 %");
    EXPECT_DOUBLE_EQ(s.scale, c.scale);
    EXPECT_DOUBLE_EQ(s.barRecords, c.barRecords);
    EXPECT_EQ(s.barAtHalf, c.barAtHalf);
    EXPECT_EQ(s.statusInsideBar, c.textInside);
    // Checked against the status's own capacity: for 130528 records, 130528 / 50 = 2610.56 gives a
    // margin of 2610.
    EXPECT_DOUBLE_EQ(s.statusMargin, std::floor(s.capacity / 50));
    EXPECT_EQ(s.barColor, c.bar);
    EXPECT_EQ(s.boxColor, c.box);
    // In the table starting goes with the ready state and clearing with the stopped state; a
    // recording logger allows neither.
    EXPECT_EQ(s.CanStartRecord(), c.canStart);
    EXPECT_EQ(s.CanClearData(), c.canClear);
}

INSTANTIATE_TEST_SUITE_P(Facts, StatusOfFacts, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The times and shares are the program's fixed texts whatever the locale's separators and digits.
TEST(LoggerStatusLocale, TimesKeepSlashesColonsAndPoints)
{
    // The locales differ in what could leak into the texts: native digits in Arabic and Persian, a
    // decimal comma in German and French, a dot between hours and minutes in Finnish.
    for (const char* name : {"ar_EG", "fa_IR", "de_DE", "fi_FI", "fr_FR", "en_US"}) {
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const LoggerStatus s = LoggerStatus::Of(Base(), PreviousScale);
        // Put back before the checks, so that a failure message and the next round start from the
        // default found at the beginning.
        QLocale::setDefault(before);
        EXPECT_EQ(s.startText, "15/03/2008  12:00:00") << name;
        EXPECT_EQ(s.latestText, "15/03/2008  13:39:00") << name;
        EXPECT_EQ(s.batteryText, "87.5 %") << name;
    }
}

}  // namespace
