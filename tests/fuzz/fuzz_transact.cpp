// One exchange on a device that answers with the fuzzer's bytes, in the fuzzer's pieces.
#include "FuzzCheck.h"
#include "FuzzLink.h"
#include "FuzzMain.h"
#include "LoggerTransport.h"
#include "ModuleError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    // One byte sets the whole exchange, and its bits overlap: 0x83 sets bEnd and bLen, gives
    // length 131 >> 3 = 16 and one retry. Bit 2 replaces the length with 513.
    const uint8_t mode = input.Byte();
    const bool bEnd = mode & 1;
    const bool bLen = mode & 2;
    const long lLen = (mode & 4) ? 513 : (mode >> 3);
    const int iRetry = (mode >> 7) & 1;

    FuzzLink link(input);
    LoggerTransport transport(link.Port());
    transport.Timeout = 2;
    try {
        const QByteArray reply = transport.Transact("#RE0400020001\r", bEnd, bLen, lLen, iRetry);
        FUZZ_REQUIRE(!bLen || reply.size() >= lLen);
        // This cap holds whether or not bLen asked for a length.
        FUZZ_REQUIRE(reply.size() <= lLen + 1 + LoggerTransport::ReplyAllowance);
    } catch (const ModuleError&) {
    }
    return 0;
}
