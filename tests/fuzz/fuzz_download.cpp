// A record download whose blocks are answered with the fuzzer's bytes: the simulated
// logger answers the configuration reads, then the device answers every block with the
// next reply of the input. The retry question is answered Yes once, then No.
#include "FuzzInput.h"
#include "FuzzCheck.h"
#include "FuzzMain.h"
#include "LoggerModel.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "RecordArrays.h"
#include "ScriptedStream.h"
#include "mscPort.h"
#include "pq71Logger.h"

#include <cmath>
#include <cstdlib>

namespace {

class RetryOnce : public MessageBox::Service {
public:
    MessageBox::Answer Show(const MessageBox::Request&) override
    {
        return asked_++ == 0 ? MessageBox::Answer::Yes : MessageBox::Answer::No;
    }

private:
    int asked_ = 0;
};

// "#RE" of the record memory, as opposed to the EEPROM below address 1024 of bank 0.
bool isRecordBlock(const QByteArray& command)
{
    if (!command.startsWith("#RE") || command.size() < 12) return false;
    const uint address = command.mid(3, 4).toUInt(nullptr, 16);
    return command[11] != '0' || address >= 1024;
}

LoggerModel::State loggerWith2000Records()
{
    LoggerModel::State state = LoggerModel::Calibrated();
    state.Record(2000, [](qint64 r) { return static_cast<quint16>(0x0199 + r % 3000); });
    state.SetStoreTime(60);
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const LoggerModel::State recorded = loggerWith2000Records();
    FuzzInput input(data, size);
    const qint64 first = 1 + input.Byte() * 4;
    const qint64 count = 1 + input.Byte() * 4;

    LoggerModel model(recorded);
    bool fromModel = true;
    ScriptedStream stream([&](const QByteArray& written) -> std::vector<QByteArray> {
        if (fromModel || !isRecordBlock(written)) {
            QByteArray reply;
            for (const auto& piece : model.Answer(written)) reply += piece.bytes;
            return {reply};
        }
        return input.NextReply();
    });
    mscPort port;
    port.setStream(&stream);
    port.setPortOpen(true);
    pq71Logger logger(&port);
    logger.setTimeout(1);
    RetryOnce retry;
    MessageBox::Service* previous = MessageBox::Install(&retry);
    try {
        logger.ReadConfig();
        fromModel = false;
        RecordTimes times;
        RecordValues values;
        logger.LoadData(times, values, first, first + count - 1, 0);
        if (!logger.AbortLoad()) {
            FUZZ_REQUIRE(times.size() == static_cast<size_t>(count));
            FUZZ_REQUIRE(values.size() == 1 && values[0].size() == static_cast<size_t>(count));
            for (float v : values[0]) FUZZ_REQUIRE(std::isfinite(v));
        }
        FUZZ_REQUIRE(logger.tmLoad() >= 0.0f);
    } catch (const ModuleError&) {
    }
    MessageBox::Install(previous);
    return 0;
}
