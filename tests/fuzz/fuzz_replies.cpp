// The reply readers of the logger: each gets the fuzzer's bytes as a reply, and what it
// accepts must be what the protocol allows.
#include "FuzzCheck.h"
#include "FuzzMain.h"
#include "LoggerCodecs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace LoggerCodecs;

namespace {

// Plain ASCII ranges make the test independent of the locale and well defined for bytes above
// 0x7F, which are negative where char is signed.
bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Calls whose results are dropped, here and below, only have to get through any bytes without
    // crashing.
    ParseHexReply(reply);
    ParseUnsignedHexReply(reply);
    if (const auto v = ParseFourHexDigits(reply)) {
        FUZZ_REQUIRE(reply.size() == 4 && std::all_of(reply.begin(), reply.end(), isHexDigit));
        // Four digits can spell up to FFFF, 65535, but the accepted value must fit a signed 16-bit
        // word.
        FUZZ_REQUIRE(*v >= -32768 && *v <= 32767);
    }
    if (const auto flag = ParseFlagReply(reply)) FUZZ_REQUIRE(*flag == 0 || *flag == 1);
    if (const auto version = ParseVersionReply(reply)) {
        FUZZ_REQUIRE(FindModelName(reply) >= 0);
        FUZZ_REQUIRE(std::isfinite(*version));
    }

    const DateValue clock = ParseClockText(reply);
    FUZZ_REQUIRE(std::isfinite(clock) && clock >= 0.0);
    FUZZ_REQUIRE(std::isfinite(ParseBcdClock(reply)));
    FUZZ_REQUIRE(std::isfinite(ParseScaleText(reply)));
    const float offset = DecodeOffsetWord(reply);
    FUZZ_REQUIRE(std::isfinite(offset) && std::fabs(offset) <= 10.0f);
    DecodeCalWord(reply);
    PasswordMatches(reply, reply.left(8));

    // Parsed pointers may hold anything the reply spelled; the range is promised only after
    // ClampPointers, so the check follows it. Bank 0 starts at 1024, the others at 0.
    BankPointers pointers = ParsePointerReply(reply);
    const BankPointers bankStart{1024, 0, 0, 0};
    ClampPointers(pointers, bankStart);
    for (int b = 0; b < BankCount; ++b) FUZZ_REQUIRE(pointers[b] >= bankStart[b] && pointers[b] <= BankEnd);
    ArePointersConsistent(pointers, bankStart);

    // The configuration block's fields read from a block of any bytes.
    if (IsMemoryReplyValid(reply, reply.size() - 1)) FUZZ_REQUIRE(IsChecksumValid(reply));
    // left and mid shorten or empty their result when the reply is too short, so the field readers
    // also meet cut-off fields.
    const QByteArray block = reply.left(47);
    ParseScaleText(block.mid(25, 6));
    ParseScaleText(block.mid(31, 6));
    ParseUnsignedHexReply(block.mid(37, 4));
    HexToBytes(BytesToHex(reply));
    return 0;
}
