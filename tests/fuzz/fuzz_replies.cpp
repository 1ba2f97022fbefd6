// The reply readers of the logger: each gets the fuzzer's bytes as a reply, and what it
// accepts must be what the protocol allows.
#include "FuzzMain.h"
#include "LoggerCodecs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace LoggerCodecs;

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    ParseHexReply(reply);
    ParseUnsignedHexReply(reply);
    if (const auto v = ParseFourHexDigits(reply)) {
        require(reply.size() == 4 && std::all_of(reply.begin(), reply.end(), isHexDigit));
        require(*v >= -32768 && *v <= 32767);
    }
    if (const auto flag = ParseFlagReply(reply)) require(*flag == 0 || *flag == 1);
    if (const auto version = ParseVersionReply(reply)) {
        require(FindModelName(reply) >= 0);
        require(std::isfinite(*version));
    }

    const DateValue clock = ParseClockText(reply);
    require(std::isfinite(clock) && clock >= 0.0);
    require(std::isfinite(ParseBcdClock(reply)));
    require(std::isfinite(ParseScaleText(reply)));
    const float offset = DecodeOffsetWord(reply);
    require(std::isfinite(offset) && std::fabs(offset) <= 10.0f);
    DecodeCalWord(reply);
    PasswordMatches(reply, reply.left(8));

    BankPointers pointers = ParsePointerReply(reply);
    const BankPointers bankStart{1024, 0, 0, 0};
    ClampPointers(pointers, bankStart);
    for (int b = 0; b < BankCount; ++b) require(pointers[b] >= bankStart[b] && pointers[b] <= BankEnd);
    ArePointersConsistent(pointers, bankStart);

    // The configuration block's fields read from a block of any bytes.
    if (IsMemoryReplyValid(reply, reply.size() - 1)) require(IsChecksumValid(reply));
    const QByteArray block = reply.left(47);
    ParseScaleText(block.mid(25, 6));
    ParseScaleText(block.mid(31, 6));
    ParseUnsignedHexReply(block.mid(37, 4));
    HexToBytes(BytesToHex(reply));
    return 0;
}
