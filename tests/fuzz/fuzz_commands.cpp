// A few logger commands against a device that answers with the fuzzer's bytes, in the
// fuzzer's pieces: every reply must be either taken or refused with the object's error,
// and what the object keeps must stay within the logger's ranges.
#include "FuzzCheck.h"
#include "FuzzLink.h"
#include "FuzzMain.h"
#include "ModuleError.h"
#include "pq71Logger.h"

#include <cmath>
#include <cstdlib>

namespace {

// Every command that moves or reads the memory pointers is followed by this check. A bank's write
// pointer may not lie below the bank's start, while its maximum is only held to 0 or more; both
// end at 65520.
void checkMemoryState(const pq71Logger& logger)
{
    for (int b = 0; b < 4; ++b) {
        FUZZ_REQUIRE(logger.NowPointer(b) >= logger.BankStart(b) && logger.NowPointer(b) <= 65520);
        FUZZ_REQUIRE(logger.MaxPointer(b) >= 0 && logger.MaxPointer(b) <= 65520);
    }
    // 261056 is four banks of 65520 bytes, 262080, less the 1024 bytes below bank 0's start.
    FUZZ_REQUIRE(logger.RecordedBytes() >= 0 && logger.RecordedBytes() <= 261056);
    FUZZ_REQUIRE(logger.RecordCount() >= 0);
    FUZZ_REQUIRE(std::isfinite(logger.StartTime()));
}

void runCommand(pq71Logger& logger, uint8_t which)
{
    // The modulo lets any byte name a command: 19 gives case 3, IsReady. writeCommandSeeds in
    // make_seeds.cpp uses the same numbers, so a case renumbered here alone would be fed replies
    // recorded for another command.
    switch (which % 16) {
    case 0: FUZZ_REQUIRE(std::isfinite(logger.RTC())); break;
    case 1: logger.GetVersion(); break;
    case 2: logger.GetModule(); break;
    case 3: logger.IsReady(); break;
    case 4: logger.ReadRecordEnabled(); break;
    case 5: FUZZ_REQUIRE(logger.ReadAi(0) >= -32768 && logger.ReadAi(0) <= 32767); break;
    case 6: logger.ReadBatt(); break;
    case 7: logger.GetNumRing(); break;
    case 8:
        logger.ReadConfigMain();
        checkMemoryState(logger);
        if (logger.Calibrated()) FUZZ_REQUIRE(logger.StoreTime() >= 1 && logger.StoreTime() <= 64800);
        break;
    case 9: logger.ReadConfig(); checkMemoryState(logger); break;
    case 10: logger.ChkPassword(QStringLiteral("secret")); break;
    case 11: FUZZ_REQUIRE(std::fabs(logger.GetOffset(0)) <= 10.0f); break;
    case 12: logger.GetRecordCount(); break;
    case 13: logger.GetMaxScale(0); logger.GetMin0Bar(0); break;
    case 14: logger.setStoreTime(60); logger.WriteConfig(); break;
    case 15: logger.ExpandPointer(); checkMemoryState(logger); break;
    }
}

}  // namespace

// The two command bytes are taken off the input first; what is left serves as the device's
// replies, because the link draws on the same FuzzInput.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t first = input.Byte();
    const uint8_t second = input.Byte();

    FuzzLink link(input);
    pq71Logger logger(link.Port());
    logger.setTimeout(1);
    // Both commands run on one logger, so the second meets the state the first left, even when the
    // first ended in a ModuleError.
    for (uint8_t which : {first, second}) {
        try {
            runCommand(logger, which);
        } catch (const ModuleError&) {
        }
    }
    return 0;
}
