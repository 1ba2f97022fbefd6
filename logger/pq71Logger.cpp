/*
 * Talks to the logger in short "#" commands and turns its replies into settings, memory pointers
 * and measured values. Most commands go through Exchange, which adds the carriage return and the
 * waits; EEPROM access uses the transport directly, with its own retries and page splitting.
 * Results are kept in identity_, config_ and memory_, and later steps build on earlier ones: the
 * version and record size must be known before pointers and counts are interpreted. Failures
 * mostly surface as ModuleError, but WriteEeprom reports false and GetOffset falls back to zero.
 */
#include "pq71Logger.h"

#include "ChannelScale.h"
#include "LeadingNumber.h"
#include "LoggerProtocol.h"
#include "ModuleError.h"
#include "mdlMain.h"
#include "mscPort.h"

#include <cmath>
#include <optional>

using namespace LoggerCodecs;

namespace {

// Both attempt limits count the first try as well.
constexpr int EepromReadAttempts = 2;
constexpr int ConfigChunkLength = 16;
constexpr int ConfigChunkTries = 3;
namespace Eeprom = LoggerProtocol::Eeprom;
using LoggerProtocol::EepromField;
using LoggerProtocol::FieldIn;

const QByteArray Signature = QByteArrayLiteral("PQ71");
const QByteArray VersionStamp = QByteArrayLiteral("10");
constexpr char BlankByte = '\x88';

// ---- replies and ranges ----
constexpr int ClockReplyLength = 14;
constexpr int PointerReplyLength = 19;
constexpr long PointerMinLength = 4;
constexpr long CountMinLength = 4;
constexpr long LongestStoreTime = 64800;
constexpr long LongestSamplingRate = 64800;
constexpr int MostRings = 9;
constexpr float FullBattery = 4095.0f;
// Bank 0 gives up its first 1024 bytes, matching the bankStart[0] set in InitialiseDefaults; the
// three further banks are counted whole.
constexpr long SingleBankBytes = BankEnd - 1024;
constexpr long AllBanksBytes = SingleBankBytes + 3L * BankEnd;

const QString& Source()
{
    return LoggerTransport::SourceName;
}

// Being noreturn, it lets a function with a result end on it, as ReadEeprom does, and lets callers
// use an optional straight after the check.
[[noreturn]] void Fail(const QString& description)
{
    throw ModuleError(ErrorNumber::ObjectBase, Source(), description);
}

// A reply error that carries no source.
[[noreturn]] void FailWithoutSource(const QString& description)
{
    throw ModuleError(ErrorNumber::ObjectBase, QString(), description);
}

// A value that the logger cannot take: nothing has been sent.
[[noreturn]] void FailInput(const QString& description)
{
    throw ModuleError(ErrorNumber::IncompleteInput, Source(), description);
}

[[noreturn]] void FailSubscript()
{
    throw ModuleError(9, Source(), QStringLiteral("Subscript out of range"));
}

// WriteConfig calls this before its first command, so a bad store time cannot leave the logger
// half configured.
void RequireStoreTime(long seconds)
{
    if (seconds < 1 || seconds > LongestStoreTime)
        FailInput(QStringLiteral("The store time must be 1 to 64800 seconds"));
}

// Stands for a clock that was never set: StartTime returns it when no start time is known, and
// IsClockSet compares against it.
DateValue UnsetClock()
{
    return mdlMain::ParseDateTimeText(QStringLiteral("1/1/2000"));
}

QByteArray Digit(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

}  // namespace

// Describes an empty memory: each pointer returns to its bank's start. bankStart and fullRecord
// are kept, since they describe the layout and not the contents.
void pq71Logger::MemoryState::Reset()
{
    nowPointer = bankStart;
    maxPointer.fill(0);
    recordedBytes = 0;
    lastPosition = 0.0;
    startTime = 0.0;
    dataValid = false;
    rolled = false;
}

pq71Logger::pq71Logger(mscPort* port, QObject* parent) : QObject(parent), transport_(port)
{
    setTimeout(600);
    InitialiseDefaults();
    // Another link may lead to another logger: its block has to be read again.
    if (port) connect(port, &mscPort::PortClosed, this, [this] { config_.blockRead = false; });
}

// Changes only the settings held here and sends nothing. The constructor uses it, and so does
// WriteVersion for a logger without the signature; the logger name and the calibration counts are
// not touched.
void pq71Logger::InitialiseDefaults()
{
    config_.storeTime = 1;
    config_.averageEnabled = false;
    config_.samplingRate = 0;
    config_.typeDigit = {0, 0};
    config_.channels[1].enabled = false;
    Channel& pi = config_.channels[0];
    pi.name = QStringLiteral("Pi1");
    pi.unit = QStringLiteral("Bar");
    pi.max = 10.0f;
    pi.min = 0.0f;
    config_.recordSize = 2;
    config_.recordMode = 0;
    memory_.bankStart[0] = 1024;
}

// ---- the exchange ----

QByteArray pq71Logger::Exchange(const QByteArray& command, Pace pace, long minLength)
{
    // The waits frame the exchange so that the logger gets its pause on both sides. If Transact
    // throws, the second wait is skipped.
    mdlMain::Delay(pace.before);
    QByteArray reply = transport_.Transact(command + '\r', true, minLength > 0, minLength, 1);
    mdlMain::Delay(pace.after);
    return reply;
}

QByteArray pq71Logger::Exchange(const QByteArray& command, long minLength)
{
    return Exchange(command, CommandPace, minLength);
}

// For commands that the logger confirms by repeating the value. The whole reply has to match, so
// extra characters fail just as a wrong digit does.
void pq71Logger::ExchangeExpecting(const QByteArray& command, const QByteArray& expected,
                                   const QString& error, Pace pace)
{
    if (Exchange(command, pace) != expected) Fail(error);
}

// ---- read-outs ----

double pq71Logger::LastRecord() const
{
    // lastPosition is in bytes. recordSize is at least 2, from InitialiseDefaults or
    // UpdateRecordSize, so the division is defined.
    return memory_.lastPosition / config_.recordSize;
}

long pq71Logger::RecordCount() const
{
    return static_cast<long>(std::nearbyint(double(memory_.recordedBytes) / config_.recordSize));
}

DateValue pq71Logger::StartTime() const
{
    if (memory_.startTime == 0.0 || !std::isfinite(memory_.startTime)) return UnsetClock();
    return memory_.startTime;
}

DateValue pq71Logger::LastTime(long /*lStop*/)
{
    ReadNowPointer();
    mdlMain::Delay(LastTimeWait);
    return 0.0;
}

qint32 pq71Logger::BankStart(int bank) const
{
    if (bank < 0 || bank >= BankCount) FailSubscript();
    return memory_.bankStart[bank];
}

qint32 pq71Logger::NowPointer(int bank) const
{
    if (bank < 0 || bank >= BankCount) FailSubscript();
    return memory_.nowPointer[bank];
}

qint32 pq71Logger::MaxPointer(int bank) const
{
    if (bank < 0 || bank >= BankCount) FailSubscript();
    return memory_.maxPointer[bank];
}

// ---- channel table ----

pq71Logger::Channel& pq71Logger::channelAt(int iCh)
{
    // A bad index raises a ModuleError here, before the array is touched, so the accessors below
    // need no check of their own.
    if (iCh < 0 || iCh >= int(config_.channels.size())) FailSubscript();
    return config_.channels[iCh];
}

const pq71Logger::Channel& pq71Logger::channelAt(int iCh) const
{
    if (iCh < 0 || iCh >= int(config_.channels.size())) FailSubscript();
    return config_.channels[iCh];
}

const std::array<int, 2>& pq71Logger::calCountsAt(int iCh) const
{
    if (iCh < 0 || iCh >= int(config_.calCounts.size())) FailSubscript();
    return config_.calCounts[iCh];
}

// Trimmed on reading only: setChName stores the text as given, and WriteConfigBlock passes that
// untrimmed text on.
QString pq71Logger::ChName(int iCh) const { return channelAt(iCh).name.trimmed(); }
void pq71Logger::setChName(int iCh, const QString& name) { channelAt(iCh).name = name; }
float pq71Logger::ChMax(int iCh) const { return channelAt(iCh).max; }
void pq71Logger::setChMax(int iCh, float value) { channelAt(iCh).max = value; }
float pq71Logger::ChMin(int iCh) const { return channelAt(iCh).min; }
void pq71Logger::setChMin(int iCh, float value) { channelAt(iCh).min = value; }
double pq71Logger::ChValue(int iCh) const { return channelAt(iCh).value; }
// In each pair, index 0 is the count at 10 bar and index 1 the count at 0 bar, in the order
// ReadConfigBlock fills them.
int pq71Logger::MaxDigitAi(int iCh) const { return calCountsAt(iCh)[0]; }
int pq71Logger::MinDigitAi(int iCh) const { return calCountsAt(iCh)[1]; }

// ---- simple commands ----

DateValue pq71Logger::RTC()
{
    const QByteArray reply = Exchange("#RT");
    if (reply.size() < ClockReplyLength) Fail(QStringLiteral("Recieve 'RTC' error"));
    return ParseClockText(reply);
}

void pq71Logger::setRTC(DateValue dtTime)
{
    Exchange("#WT" + FormatClockText(dtTime) + "90", ClockSetPace);
}

// Also fills identity_. memoryBanks must equal BankCount before ReadNowPointer and ReadMaxPointer
// will evaluate a reply, so this has to succeed before they are of use. An unreadable reply clears
// the module type, leaves memoryBanks as it was and returns -1 without throwing.
float pq71Logger::GetVersion()
{
    const QByteArray reply = Exchange("#RV");
    const std::optional<float> version = ParseVersionReply(reply);
    if (!version) {
        identity_.moduleType.clear();
        return -1.0f;
    }
    identity_.moduleType = QString::fromLatin1(reply.mid(FindModelName(reply), 4).toLower());
    identity_.memoryBanks = BankCount;
    return *version;
}

// Unlike GetVersion, this leaves identity_ alone and returns the whole reply in upper case, or
// "-1" when the word "version" is not in it.
QString pq71Logger::GetModule()
{
    const QByteArray reply = Exchange("#RV", NoPace);
    if (!reply.toLower().contains("version")) return QStringLiteral("-1");
    return QString::fromLatin1(reply.toUpper());
}

bool pq71Logger::IsReady()
{
    const std::optional<int> flag = ParseFlagReply(Exchange("#RD"));
    if (!flag) Fail(QStringLiteral("Recieve 'Ready Flag' error"));
    // The flag is inverted compared with ReadRecordEnabled: here 0 means yes, there 1 does.
    return *flag == 0;
}

bool pq71Logger::ReadRecordEnabled()
{
    const std::optional<int> flag = ParseFlagReply(Exchange("#RC"));
    if (!flag) Fail(QStringLiteral("Recieve 'Record Status' error"));
    return *flag == 1;
}

void pq71Logger::WriteRecordEnabled(bool bRecEn)
{
    ExchangeExpecting("#WC" + Digit(bRecEn), Digit(bRecEn), QStringLiteral("Send 'Record Command' error"),
                      bRecEn ? StartRecordPace : StopRecordPace);
}

void pq71Logger::ClearData()
{
    ExchangeExpecting("#WD0", "0", QStringLiteral("Clear data error"), CommandPace);
    // Reached only after the logger has confirmed, so a refused clear keeps the counts.
    memory_.recordedBytes = 0;
    memory_.lastPosition = 0.0;
}

long pq71Logger::ReadAi(int Index)
{
    // Channels are numbered from 0 here but from 1 in the command, because "#RA0" is the battery:
    // channel 0 is read with "#RA1".
    const QByteArray reply = Exchange("#RA" + QByteArray::number(Index + 1), LiveReadPace);
    const std::optional<qint32> count = ParseFourHexDigits(reply);
    if (!count) Fail(QStringLiteral("Recieve 'PiValue' error"));
    return *count;
}

long pq71Logger::ReadBatt()
{
    const std::optional<qint32> count = ParseFourHexDigits(Exchange("#RA0", LiveReadPace));
    if (!count) Fail(QStringLiteral("Recieve 'BattValue' error"));
    return *count;
}

void pq71Logger::RequireDistinctCounts(int count10Bar, int count0Bar)
{
    if (count10Bar == count0Bar) Fail(QStringLiteral("The logger's calibration counts are equal"));
}

void pq71Logger::RequireCountSpan(int iCh) const
{
    const std::array<int, 2>& counts = calCountsAt(iCh);
    RequireDistinctCounts(counts[0], counts[1]);
}

double pq71Logger::AiValue(int iCh)
{
    // After LetMax10Bar or LetMin0Bar the counts held here may differ from the logger's, so they
    // are fetched again before scaling. The reread also replaces the names, the type digit and the
    // scale, so unsent edits to those are lost.
    if (config_.countsWritten) ReadConfigBlock();
    RequireCountSpan(iCh);
    const std::array<int, 2>& counts = calCountsAt(iCh);
    const int span = counts[0] - counts[1];
    const Channel& channel = channelAt(iCh);
    // With counts 3600 and 400, a reading of 1200 is 800 / 3200 = 0.25 of the scale; on a scale of
    // -1 to 9 that gives 1.5. No offset is added and nothing is rounded, unlike in
    // RecordMemory::RecordValue.
    const double fraction = double(ReadAi(iCh) - counts[1]) / span;
    return (double(channel.max) - channel.min) * fraction + channel.min;
}

int pq71Logger::GetNumRing()
{
    return ParseHexReply(Exchange("#RR"));
}

void pq71Logger::LetNumRing(int iNum)
{
    if (iNum < 0 || iNum > MostRings) FailInput(QStringLiteral("The number of rings must be 0 to 9"));
    const QByteArray rings = QByteArray::number(iNum);
    ExchangeExpecting("#WR" + rings, rings, QStringLiteral("Send 'NumRing' error"), CommandPace);
}

void pq71Logger::GetChEn()
{
    const qint32 flags = ParseHexReply(Exchange("#RH"));
    config_.channels[0].enabled = true;
    config_.channels[1].enabled = flags == 1;
    // Only the sign counts: 0 gives 1, a positive reply gives 2 and a negative one 0.
    config_.recordChannel = (flags > 0 ? 1 : flags < 0 ? -1 : 0) + 1;
}

void pq71Logger::LetChEn()
{
    Exchange("#WH" + Digit(config_.channels[1].enabled));
}

int pq71Logger::ReadRecordMode()
{
    const qint32 mode = ParseHexReply(Exchange("#RB"));
    // Checked before storing, so a bad reply leaves the earlier mode in place. Mode 1 is the one
    // in which GetRecordCount and ReadConfigMain look for a memory that has gone round.
    if (mode < 0 || mode > 1) FailWithoutSource(QStringLiteral("Recieve 'RecordMode' error"));
    config_.recordMode = mode;
    return mode;
}

void pq71Logger::WriteRecordMode()
{
    const QByteArray mode = QByteArray::number(config_.recordMode);
    ExchangeExpecting("#WB" + mode, mode, QStringLiteral("Send 'RecordMode' error"), CommandPace);
}

long pq71Logger::ReadSamplingRate()
{
    return static_cast<long>(ParseUnsignedHexReply(Exchange("#RK")));
}

void pq71Logger::WriteSamplingRate(long rate)
{
    if (rate < 0 || rate > LongestSamplingRate)
        FailInput(QStringLiteral("The sampling rate must be 0 to 64800 seconds"));
    const QByteArray digits = FormatHex4(rate);
    ExchangeExpecting("#WK" + digits, digits, QStringLiteral("Send 'SamplingRate' error"), CommandPace);
}

qint64 pq71Logger::ReadStoreTime()
{
    // The logger holds the time less one second, so a reply of 0 means 1 second. The value is
    // widened before the addition so that the largest reply cannot wrap to 0.
    return qint64(ParseUnsignedHexReply(Exchange("#RS", CountMinLength))) + 1;
}

void pq71Logger::WriteStoreTime(long seconds)
{
    RequireStoreTime(seconds);
    // The counterpart of the + 1 in ReadStoreTime: 60 seconds are sent as 59, hex 3B.
    const QByteArray digits = FormatHex4(seconds - 1);
    ExchangeExpecting("#WS" + digits, digits, QStringLiteral("Send 'StoreTime' error"), CommandPace);
}

// ---- EEPROM ----

QByteArray pq71Logger::ReadEeprom(long address, long count)
{
    const QByteArray command = ReadEepromCommand(address, count, 0) + '\r';
    mdlMain::Delay(CommandPace.before);
    // Remembers whether the latest attempt met silence, so that the error thrown at the end
    // describes that attempt. Errors other than a missing response leave at once without a retry.
    std::optional<ModuleError> silence;
    for (int attempt = 0; attempt < EepromReadAttempts; ++attempt) {
        try {
            // One check byte follows the data, hence count + 1; it is verified and then chopped
            // off.
            const QByteArray reply = transport_.Transact(command, true, true, count + 1, 0);
            if (IsMemoryReplyValid(reply, count)) return reply.chopped(1);
            // The logger did answer, if wrongly, so an earlier silence no longer counts and the
            // checksum error is reported if this was the last attempt.
            silence.reset();
        } catch (const ModuleError& e) {
            if (e.Number() != ErrorNumber::NoResponse) throw;
            silence = e;
        }
    }
    if (silence) throw *silence;
    Fail(QStringLiteral("Check sum (EEProm) error"));
}

bool pq71Logger::WriteEeprom(long address, const QByteArray& data)
{
    mdlMain::Delay(CommandPace.before);
    // Nothing to write counts as a failure, which WriteEepromField turns into an exception.
    if (data.isEmpty()) return false;
    try {
        for (qsizetype done = 0; done < data.size();) {
            const long at = address + long(done);
            // The first address of the next page; no part may run past it. If the page were 16
            // bytes, 10 bytes at address 12 would go out as 4 at 12 and 6 at 16.
            const long pageEnd = (at / LoggerProtocol::EepromPage + 1) * LoggerProtocol::EepromPage;
            const qsizetype part = qMin<qsizetype>(data.size() - done, pageEnd - at);
            if (done > 0) mdlMain::Delay(PageSplitWait);
            transport_.Transact(WriteEepromCommand(at, data.mid(done, part)) + '\r', true, false, 0, 1);
            done += part;
        }
        return true;
    } catch (const ModuleError&) {
        // Parts sent before the failure may already be stored, so false does not mean that the
        // EEPROM is unchanged.
        return false;
    }
}

void pq71Logger::WriteEepromField(long address, const QByteArray& data, long errorNumber,
                                  const QString& error)
{
    if (!WriteEeprom(address, data)) throw ModuleError(errorNumber, Source(), error);
}

bool pq71Logger::ChkPassword(const QString& stPass)
{
    return PasswordMatches(ReadField(Eeprom::Password), stPass.toLatin1());
}

void pq71Logger::LetPassword(const QString& stPass)
{
    const QByteArray field = MakePasswordField(stPass.toLatin1());
    // Tested on the finished field, not the typed text, and before the write, so a refused
    // password leaves the stored one in force.
    if (!IsPasswordFieldSendable(field))
        FailInput(QStringLiteral("This password cannot be sent to the logger, please choose another one"));
    WriteEepromField(Eeprom::Password.address, field, ErrorNumber::ObjectBase, QStringLiteral("Send 'Password' error"));
}

float pq71Logger::GetMaxScale(int /*iCh*/)
{
    return ParseScaleText(ReadField(Eeprom::MaxScale));
}

float pq71Logger::GetMinScale(int /*iCh*/)
{
    return ParseScaleText(ReadField(Eeprom::MinScale));
}

namespace {

void ClampScale(float& value)
{
    value = qBound(SmallestScale, value, LargestScale);
}

}  // namespace

void pq71Logger::LetMaxScale(int /*iCh*/, float& sVal)
{
    // The clamped value goes back through the reference, so the caller sees what was really sent.
    // The maximum held in config_ is not updated here.
    ClampScale(sVal);
    WriteEepromField(Eeprom::MaxScale.address, FormatScaleText(sVal), ErrorNumber::IncompleteInput,
                     QStringLiteral("Send 'MaxScale' error"));
}

void pq71Logger::LetMinScale(int /*iCh*/, float& sVal)
{
    ClampScale(sVal);
    WriteEepromField(Eeprom::MinScale.address, FormatScaleText(sVal), ErrorNumber::IncompleteInput,
                     QStringLiteral("Send 'MinScale' error"));
}

int pq71Logger::GetMax10Bar(int /*iCh*/)
{
    return ParseHexReply(ReadField(Eeprom::Max10Bar));
}

int pq71Logger::GetMin0Bar(int /*iCh*/)
{
    return ParseHexReply(ReadField(Eeprom::Min0Bar));
}

void pq71Logger::LetMax10Bar(int /*iCh*/, int iVal)
{
    // Set before the write, because a write that fails may still have changed the EEPROM; AiValue
    // then rereads the counts either way.
    config_.countsWritten = true;
    WriteEepromField(Eeprom::Max10Bar.address, FormatHex4(iVal), ErrorNumber::IncompleteInput,
                     QStringLiteral("Send 'Max10Bar' error"));
}

void pq71Logger::LetMin0Bar(int /*iCh*/, int iVal)
{
    config_.countsWritten = true;
    WriteEepromField(Eeprom::Min0Bar.address, FormatHex4(iVal), ErrorNumber::IncompleteInput,
                     QStringLiteral("Send 'Min0Bar' error"));
}

int pq71Logger::GetMaxBatt()
{
    return DecodeCalWord(ReadField(Eeprom::MaxBatt));
}

int pq71Logger::GetMinBatt()
{
    return DecodeCalWord(ReadField(Eeprom::MinBatt));
}

// Hides every ModuleError, a silent logger included, behind an offset of zero. Call ReadOffset
// where a failure must be told from a real zero.
float pq71Logger::GetOffset(int iCh)
{
    try {
        return ReadOffset(iCh);
    } catch (const ModuleError&) {
        return 0.0f;
    }
}

float pq71Logger::ReadOffset(int /*iCh*/)
{
    return DecodeOffsetWord(ReadField(Eeprom::Offset));
}

void pq71Logger::LetOffset(int /*iCh*/, double& dVal)
{
    // Out of range becomes zero and is not clamped: 10.5 gives 0, -10 stays. The negated test also
    // catches NaN, for which every comparison is false. The caller's variable is changed too.
    if (!(std::fabs(dVal) <= 10.0)) dVal = 0.0;
    WriteEepromField(Eeprom::Offset.address, EncodeOffsetWord(dVal), ErrorNumber::ObjectBase,
                     QStringLiteral("Send 'Offset' error"));
}

void pq71Logger::WriteVersion()
{
    // A logger without the signature is given the default configuration first, which also replaces
    // the settings held in config_.
    if (ReadField(Eeprom::Signature) != Signature) {
        InitialiseDefaults();
        WriteConfig();
    }
    const QString versionError = QStringLiteral("Write version error");
    WriteEepromField(Eeprom::VersionStamp.address, VersionStamp, ErrorNumber::IncompleteInput, versionError);
    // Follows the configuration and the version stamp, so if one of those fails on a new logger
    // the signature is still absent and the next call starts again from the defaults.
    WriteEepromField(Eeprom::Signature.address, Signature, ErrorNumber::IncompleteInput, versionError);
    const QString blankError = QStringLiteral("Write blank error");
    WriteEepromField(Eeprom::BlankByte.address, QByteArray(Eeprom::BlankByte.length, BlankByte), ErrorNumber::IncompleteInput, blankError);
    WriteEepromField(Eeprom::BlankBytes.address, QByteArray(Eeprom::BlankBytes.length, BlankByte), ErrorNumber::IncompleteInput, blankError);
}

void pq71Logger::ReadConfigBlock()
{
    // A single read covers all the fields, which are then cut out by their addresses. If it fails,
    // none of the settings has been changed.
    const QByteArray block = ReadField(Eeprom::ConfigBlock);
    const auto field = [&block](EepromField f) { return FieldIn(block, Eeprom::ConfigBlock, f); };
    Channel& pi = config_.channels[0];
    config_.typeDigit[0] = static_cast<int>(std::nearbyint(LeadingNumber(field(Eeprom::TypeDigit))));
    config_.loggerName = QString::fromLatin1(field(Eeprom::LoggerName));
    pi.name = QString::fromLatin1(field(Eeprom::ChannelName)).trimmed();
    pi.max = ParseScaleText(field(Eeprom::MaxScale));
    pi.min = ParseScaleText(field(Eeprom::MinScale));
    config_.calCounts[0][0] = ParseHexReply(field(Eeprom::Max10Bar));
    config_.calCounts[0][1] = ParseHexReply(field(Eeprom::Min0Bar));
    // Set last, so a read or a field that throws leaves countsWritten standing and the next
    // AiValue tries again.
    config_.blockRead = true;
    config_.countsWritten = false;
}

void pq71Logger::WriteConfigBlock()
{
    const Channel& pi = config_.channels[0];
    // The order and widths must match the EEPROM layout, since the text is written as one run. The
    // type digit is held to 0 to 9 because a second character would shift every field after it.
    // The calibration counts are not part of this text.
    const QByteArray block = QByteArray::number(qBound(0, config_.typeDigit[0], 9))
                             + NameField(config_.loggerName, Eeprom::LoggerName.length)
                             + NameField(pi.name, Eeprom::ChannelName.length) + FormatScaleText(pi.max)
                             + FormatScaleText(pi.min);
    for (qsizetype at = 0; at < block.size(); at += ConfigChunkLength) {
        const QByteArray chunk = block.mid(at, ConfigChunkLength);
        bool written = false;
        for (int t = 0; t < ConfigChunkTries && !written; ++t) {
            // Each chunk has its own tries, and the wait follows a failed try as well as a good
            // one. When a chunk fails for good, the earlier ones have already been written.
            written = WriteEeprom(Eeprom::ConfigBlock.address + long(at), chunk);
            mdlMain::Delay(ConfigChunkWait);
        }
        if (!written) Fail(QStringLiteral("Send 'Config' error"));
    }
}

// ---- configuration read and write ----

void pq71Logger::ReadConfigMain()
{
    // Comes first because the pointer reads depend on the memoryBanks it sets and CalcFullRecord
    // on the version.
    identity_.moduleVersion = GetVersion();
    identity_.calibrated = ReadField(Eeprom::Signature) == Signature;
    memory_.Reset();
    // Without the signature the other EEPROM fields are not relied on: the method ends with an
    // empty memory state and the earlier channel settings.
    if (!identity_.calibrated) return;
    for (Channel& channel : config_.channels) channel.enabled = false;
    memory_.startTime = ParseBcdClock(ReadField(Eeprom::StartTime));

    // A fraction of full scale, not a percentage: a count of 2048 gives about 0.5.
    identity_.percentBatt = float(ReadBatt()) / FullBattery;
    config_.recordChannel = 1;
    config_.channels[0].enabled = true;
    config_.recordMode = 0;
    ReadRecordMode();
    // The order matters: the size counts the enabled channels set above, CalcFullRecord divides by
    // it and ReadLastRecord multiplies by it.
    UpdateRecordSize();
    CalcFullRecord();

    ReadLastRecord();
    ReadNowPointer();
    // More bytes written than the current pointers span means that the memory has gone round, for
    // example 5000 written with the pointers at 2000. The highest pointers then give the amount
    // held, and recordedBytes is replaced.
    if (memory_.lastPosition > memory_.recordedBytes && config_.recordMode == 1 && memory_.dataValid)
        ReadMaxPointer();
    // With no record count from the logger, the bytes up to the pointers stand in for it.
    if (memory_.lastPosition == 0.0) memory_.lastPosition = memory_.recordedBytes;
    ReadStoreSettings();
}

void pq71Logger::ReadStoreSettings()
{
    long rate = ReadSamplingRate();
    // WriteStoreSettings sends a rate of 0 when averaging is off; as a factor it has to count as
    // 1.
    if (rate > LongestSamplingRate || rate <= 0) rate = 1;
    // The logger stores the interval divided by the rate: 6 with a rate of 10 means 60 seconds.
    // The product is checked before config_ is changed.
    const qint64 storeTime = ReadStoreTime() * rate;
    if (storeTime < 1 || storeTime > LongestStoreTime) Fail(QStringLiteral("Recieve 'StoreTime' error"));
    config_.samplingRate = rate;
    config_.storeTime = static_cast<long>(storeTime);
    config_.averageEnabled = rate > 1;
}

void pq71Logger::ReadConfig()
{
    ReadConfigMain();
    mdlMain::Delay(ConfigHalvesWait);
    // Runs even when ReadConfigMain stopped early for lack of the signature.
    ReadConfigBlock();
}

long pq71Logger::SnapSamplingRate() const
{
    // Raises the rate to the next divisor of the store time: 60 seconds with a rate of 7 gives 10,
    // and a rate of 100 is first cut to 60. The search ends because the store time divides itself,
    // but that time must be at least 1, or the remainder would be taken by zero; WriteConfig
    // checks this beforehand.
    long rate = qMax(config_.samplingRate, 1L);
    if (config_.storeTime < rate) rate = config_.storeTime;
    while (config_.storeTime % rate != 0) ++rate;
    return rate;
}

void pq71Logger::WriteConfig()
{
    RequireStoreTime(config_.storeTime);
    // The adjusted rate is kept in config_, so the settings held here agree with what the logger
    // receives.
    if (config_.averageEnabled) config_.samplingRate = SnapSamplingRate();
    GetVersion();
    WriteConfigBlock();
    WriteRecordMode();
    WriteStoreSettings();
    mdlMain::Delay(ConfigEndWait);
}

void pq71Logger::WriteStoreSettings()
{
    if (config_.averageEnabled) {
        // Exact only because SnapSamplingRate has made the rate a divisor; otherwise the remainder
        // would be lost and ReadStoreSettings would compute a shorter interval.
        WriteStoreTime(config_.storeTime / config_.samplingRate);
        WriteSamplingRate(config_.samplingRate);
    } else {
        WriteStoreTime(config_.storeTime);
        WriteSamplingRate(0);
    }
}

// ---- memory pointers ----

void pq71Logger::ReadLastRecord()
{
    const quint32 records = ParseUnsignedHexReply(Exchange("#RL", CountMinLength));
    // Turned into bytes with the current recordSize, so a later change of the enabled channels
    // calls for a new read.
    memory_.lastPosition = double(records) * config_.recordSize;
}

bool pq71Logger::StorePointers(BankPointers& pointers, const QByteArray& reply)
{
    pointers = ParsePointerReply(reply);
    // Both callers take a true result as a sign of damaged pointers.
    return ClampPointers(pointers, memory_.bankStart);
}

qint32 pq71Logger::BytesBetween(const BankPointers& pointers) const
{
    qint32 bytes = 0;
    // Sums what each bank holds: a pointer of 3072 in a bank starting at 1024 adds 2048 bytes.
    for (int b = 0; b < BankCount; ++b) bytes += pointers[b] - memory_.bankStart[b];
    return bytes;
}

bool pq71Logger::IsClockSet(DateValue clock)
{
    return clock != 0.0 && clock != UnsetClock();
}

void pq71Logger::ReadNowPointer()
{
    const QByteArray reply = Exchange("#RI", PointerMinLength);
    const bool damaged = StorePointers(memory_.nowPointer, reply);
    // Without a successful GetVersion the pointers are stored but not evaluated: recordedBytes and
    // dataValid keep their earlier values.
    if (identity_.memoryBanks != BankCount) return;
    if (reply.size() < PointerReplyLength) FailWithoutSource(QStringLiteral("Recieve 'NowPointer' error"));
    memory_.recordedBytes = BytesBetween(memory_.nowPointer);
    // Cleared before the clock is read, because RTC is a further exchange that may throw; the data
    // then stays marked invalid.
    memory_.dataValid = false;
    const bool clockSet = IsClockSet(RTC());
    memory_.dataValid = clockSet && !damaged && ArePointersConsistent(memory_.nowPointer, memory_.bankStart);
}

void pq71Logger::ReadMaxPointer()
{
    const QByteArray reply = Exchange("#RM", PointerMinLength);
    const bool damaged = StorePointers(memory_.maxPointer, reply);
    if (identity_.memoryBanks != BankCount) return;
    if (reply.size() < PointerReplyLength) FailWithoutSource(QStringLiteral("Recieve 'MaxPointer' error"));
    memory_.recordedBytes = BytesBetween(memory_.maxPointer);
    memory_.rolled = true;
    // Can only withdraw validity, never grant it; that is decided in ReadNowPointer, which
    // therefore has to run first.
    if (damaged) memory_.dataValid = false;
}

void pq71Logger::UpdateRecordSize()
{
    int enabled = 0;
    for (int c = 0; c < 3; ++c)
        if (config_.channels[c].enabled) ++enabled;
    // Two bytes for each enabled channel, so two channels give 4. The minimum of 2 keeps the
    // divisions by recordSize defined when no channel is enabled.
    config_.recordSize = qMax(2, 2 * enabled);
}

void pq71Logger::CalcFullRecord()
{
    const long bytes = identity_.moduleVersion < 1.0f ? SingleBankBytes : AllBanksBytes;
    // Whole records only; UpdateRecordSize must have run before.
    memory_.fullRecord = bytes / config_.recordSize;
}

qint64 pq71Logger::GetRecordCount()
{
    const qint64 records = ParseUnsignedHexReply(Exchange("#RL", CountMinLength));
    // Needs the recordMode, dataValid and fullRecord that ReadConfigMain has established. The flag
    // is only raised here; MemoryState::Reset lowers it.
    if (config_.recordMode == 1 && memory_.dataValid && records >= memory_.fullRecord) memory_.rolled = true;
    return records;
}

// Sets the pointers as if the banks were full, so that the whole memory can be addressed whatever
// pointers the logger reports. dataValid and rolled are left as they were.
void pq71Logger::ExpandPointer()
{
    if (GetVersion() < 1.0f) {
        // A one-bank logger: bank 0 alone.
        memory_.nowPointer = memory_.bankStart;
        memory_.nowPointer[0] = BankEnd;
    } else {
        memory_.nowPointer.fill(BankEnd);
    }
    // Computed from the new pointers, so bank 0 still counts without the bytes below its start.
    memory_.recordedBytes = BytesBetween(memory_.nowPointer);
    memory_.lastPosition = memory_.recordedBytes;
}
