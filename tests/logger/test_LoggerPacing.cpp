// The pacing waits around each command, measured on the pty's clock: from the call to
// the first command, between a reply and the next command, and from the last reply to
// the call's return.
#include "LoggerFixture.h"
#include "mdlMain.h"

namespace {

class LoggerPacing : public LoggerFixture {
protected:
    void SetUp() override
    {
        LoggerFixture::SetUp();
        mdlMain::SetDelayFactor(1.0);
    }
};

struct Paced {
    const char* name;
    std::function<void(pq71Logger&)> action;
    double before;              // seconds from the call to the first command
    double after;               // seconds from the last reply to the return
    std::vector<double> gaps{};  // seconds from each reply to the next command
};

}  // namespace

TEST_F(LoggerPacing, WaitsAroundEachCommand)
{
    const std::vector<Paced> cases = {
        {"clock read", [](pq71Logger& l) { l.RTC(); }, 0.08, 0.0},
        {"clock set", [](pq71Logger& l) { l.setRTC(40000.5); }, 0.08, 0.2},
        {"version", [](pq71Logger& l) { l.GetVersion(); }, 0.08, 0.0},
        {"module", [](pq71Logger& l) { l.GetModule(); }, 0.0, 0.0},
        {"ready", [](pq71Logger& l) { l.IsReady(); }, 0.08, 0.0},
        {"recording", [](pq71Logger& l) { l.ReadRecordEnabled(); }, 0.08, 0.0},
        {"start recording", [](pq71Logger& l) { l.WriteRecordEnabled(true); }, 0.08, 2.0},
        {"stop recording", [](pq71Logger& l) { l.WriteRecordEnabled(false); }, 0.08, 0.6},
        {"clear", [](pq71Logger& l) { l.ClearData(); }, 0.08, 0.0},
        {"live value", [](pq71Logger& l) { l.ReadAi(0); }, 0.12, 0.04},
        {"battery", [](pq71Logger& l) { l.ReadBatt(); }, 0.12, 0.04},
        {"rings", [](pq71Logger& l) { l.LetNumRing(2); }, 0.08, 0.0},
        {"record count", [](pq71Logger& l) { l.GetRecordCount(); }, 0.08, 0.0},
        {"EEPROM read", [](pq71Logger& l) { l.ChkPassword("x"); }, 0.08, 0.0},
        {"EEPROM write across a page",
         [](pq71Logger& l) { pq71LoggerProbe::WriteEeprom(l, 120, QByteArray(16, 'x')); }, 0.08, 0.0, {0.05}},
        {"last time", [](pq71Logger& l) { l.LastTime(); }, 0.08, 0.001, {0.08}},
        {"write config", [](pq71Logger& l) { l.WriteConfig(); }, 0.08, 0.01,
         // "#RV", three chunks (each try followed by 0.02), "#WB", "#WS", "#WK"
         {0.08, 0.10, 0.10, 0.10, 0.08, 0.08}},
        {"read config", [](pq71Logger& l) { l.ReadConfig(); }, 0.08, 0.0,
         // "#RV", "#RE", "#RE", "#RA0", "#RB", "#RL", "#RI", "#RT", "#RK", "#RS", then the block
         {0.08, 0.08, 0.12, 0.04 + 0.08, 0.08, 0.08, 0.08, 0.08, 0.08, 0.01 + 0.08}},
    };
    for (const Paced& c : cases) {
        SCOPED_TRACE(c.name);
        PacedWaits::UntilInTime([&](PacedWaits& waits) {
            pty.ClearLog();
            const auto called = PtyLogger::Clock::now();
            c.action(logger);
            const auto returned = PtyLogger::Clock::now();
            const std::vector<PtyLogger::Received> received = pty.ReceivedCommands();
            ASSERT_EQ(received.size(), c.gaps.size() + 1);

            waits.Check(PacedWaits::SecondsOf(received.front().at - called), c.before, "before the first command");
            for (size_t i = 0; i < c.gaps.size(); ++i)
                waits.Check(PacedWaits::SecondsOf(received[i + 1].at - received[i].replyDone), c.gaps[i],
                            "before " + received[i + 1].command.left(7).toStdString());
            waits.Check(PacedWaits::SecondsOf(returned - received.back().replyDone), c.after, "after the last reply");
        });
    }
}
