#pragma once

#include "DateValue.h"
#include "LoggerCodecs.h"
#include "LoggerProtocol.h"
#include "LoggerTransport.h"
#include "RecordMemory.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class mscPort;

// The PQ71 logger as the program sees it: every command of the logger, its EEPROM
// configuration block, its record memory's pointers and the values read from them.
// It sends through the main window's port and keeps a snapshot of what it last read;
// setting a property changes only the object until a write member sends it.
class pq71Logger : public QObject {
    Q_OBJECT

public:
    // The download arrays: dtTime[i] the time of record i, sData[0][i] its value.
    using RecordTimes = RecordMemory::RecordTimes;
    using RecordValues = RecordMemory::RecordValues;

    explicit pq71Logger(mscPort* port, QObject* parent = nullptr);

    // ---- settings and readings of the object ----

    // Stops a download at the next block.
    bool AbortLoad() const { return download_.abortLoad; }
    void setAbortLoad(bool abort) { download_.abortLoad = abort; }
    // Reply inactivity timeout in milliseconds.
    long Timeout() const { return transport_.Timeout; }
    void setTimeout(long ms) { transport_.Timeout = ms; }
    // Store interval of the records, seconds.
    long StoreTime() const { return config_.storeTime; }
    void setStoreTime(long seconds) { config_.storeTime = seconds; }
    // The logger averages samples taken every SamplingRate seconds into each record.
    bool AverageEnabled() const { return config_.averageEnabled; }
    void setAverageEnabled(bool enabled) { config_.averageEnabled = enabled; }
    long SamplingRate() const { return config_.samplingRate; }
    void setSamplingRate(long seconds) { config_.samplingRate = seconds; }
    // Number of recorded channels.
    int RecordChannel() const { return config_.recordChannel; }
    void setRecordChannel(int channels) { config_.recordChannel = channels; }
    // 0 Full Stop, 1 Roll Over.
    int RecordMode() const { return config_.recordMode; }
    void setRecordMode(int mode) { config_.recordMode = mode; }
    // Battery reading as a fraction of full scale (0 to 1).
    float PercentBatt() const { return identity_.percentBatt; }
    void setPercentBatt(float fraction) { identity_.percentBatt = fraction; }
    // The record memory has wrapped at least once.
    bool Rolled() const { return memory_.rolled; }
    void setRolled(bool rolled) { memory_.rolled = rolled; }
    // The memory pointers are consistent and the clock is set.
    bool DataValid() const { return memory_.dataValid; }
    void setDataValid(bool valid) { memory_.dataValid = valid; }
    // Repeated record-memory reads in the last download.
    int eeFail() const { return download_.eeFail; }
    void setEeFail(int count) { download_.eeFail = count; }
    // Duration of the last download, seconds.
    float tmLoad() const { return download_.tmLoad; }
    void setTmLoad(float seconds) { download_.tmLoad = seconds; }

    // ---- identity and memory, as last read ----

    // The EEPROM held the model signature at the last ReadConfigMain.
    bool Calibrated() const { return identity_.calibrated; }
    // "pq71", or "" when the logger last asked is not a PQ71.
    QString ModuleType() const { return identity_.moduleType; }
    float ModuleVersion() const { return identity_.moduleVersion; }
    // Number of memory banks as decimal text ("4", "0" before a PQ71 answered).
    QString Memory() const { return QString::number(identity_.memoryBanks); }
    // Capacity in records.
    long FullRecord() const { return memory_.fullRecord; }
    // Position of the last record, in records.
    double LastRecord() const;
    // Records held between the pointers.
    long RecordCount() const;
    int RecordSize() const { return config_.recordSize; }
    // Recording start time; an unreadable one reads as 1/1/2000 00:00:00.
    DateValue StartTime() const;
    // Reads the pointers (and the clock) again; returns the zero date value.
    DateValue LastTime(long lStop = 0);
    // The pointers as last read, for the download.
    qint32 BankStart(int bank) const;
    qint32 NowPointer(int bank) const;
    qint32 MaxPointer(int bank) const;
    qint32 RecordedBytes() const { return memory_.recordedBytes; }

    // ---- names, channel table and calibration counts of the object ----

    // The logger name, without leading and trailing blanks.
    QString Name() const { return config_.loggerName.trimmed(); }
    void setName(const QString& name) { config_.loggerName = name; }
    QString ChName(int iCh) const;
    void setChName(int iCh, const QString& name);
    float ChMax(int iCh) const;
    void setChMax(int iCh, float value);
    float ChMin(int iCh) const;
    void setChMin(int iCh, float value);
    double ChValue(int iCh) const;
    // Counts at 10 bar / at 0 bar as last read by ReadConfig.
    int MaxDigitAi(int iCh) const;
    int MinDigitAi(int iCh) const;

    // ---- commands ----

    // The logger's clock ("#RT" / "#WT").
    DateValue RTC();
    void setRTC(DateValue dtTime);
    // Firmware version; -1 for another model ("#RV").
    float GetVersion();
    // The identity reply upper-cased for the connection check, or "-1" ("#RV", no pacing).
    QString GetModule();
    // Ready to start recording ("#RD").
    bool IsReady();
    // Recording on ("#RC") / start or stop it ("#WC").
    bool ReadRecordEnabled();
    void WriteRecordEnabled(bool bRecEn);
    // Empties the record memory ("#WD0").
    void ClearData();
    // Raw live count of a channel ("#RA" + channel number) and of the battery ("#RA0").
    long ReadAi(int Index);
    long ReadBatt();
    // Live value of a channel in scale units, without the offset.
    double AiValue(int iCh);
    // Rings before the logger's modem answers ("#RR" / "#WR", 0 to 9).
    int GetNumRing();
    void LetNumRing(int iNum);
    // Channel enable flags ("#RH" / "#WH").
    void GetChEn();
    void LetChEn();

    // ---- EEPROM fields ----

    bool ChkPassword(const QString& stPass);
    void LetPassword(const QString& stPass);
    float GetMaxScale(int iCh);
    float GetMinScale(int iCh);
    // sVal is clamped to -9999.9 to 9999.9 in the caller's variable.
    void LetMaxScale(int iCh, float& sVal);
    void LetMinScale(int iCh, float& sVal);
    int GetMax10Bar(int iCh);
    int GetMin0Bar(int iCh);
    void LetMax10Bar(int iCh, int iVal);
    void LetMin0Bar(int iCh, int iVal);
    int GetMaxBatt();
    int GetMinBatt();
    // The stored offset in bar; 0 on any failure.
    float GetOffset(int iCh);
    // The stored offset in bar; a failed read raises its error.
    float ReadOffset(int iCh);
    // dVal outside -10 to 10 is set to 0 in the caller's variable.
    void LetOffset(int iCh, double& dVal);
    // Stamps a blank logger with the version, the signature and the blank bytes.
    void WriteVersion();

    // ---- configuration and memory ----

    void ReadConfigMain();
    void ReadConfig();
    void WriteConfig();
    // Records written so far ("#RL").
    qint64 GetRecordCount();
    // Opens the whole memory for a recovery.
    void ExpandPointer();

    // ---- record download ----

    // Downloads records vStart to vStop (1-based positions through the banks' data) and
    // decodes them into dtTime and sData. bRoll = 1 reads a rolled memory up to each
    // bank's MaxPointer, and lets the range run once round the end of the data; any
    // other value reads up to the NowPointers. A range that does not lie in the data,
    // or equal calibration counts, fail before the first block. After an abort (the
    // AbortLoad flag, or No to the retry question) the arrays are as they were.
    void LoadData(RecordTimes& dtTime, RecordValues& sData, qint64 vStart, qint64 vStop, int bRoll);
    // The blocks LoadData reads for that range; a range fault fails as in LoadData.
    std::vector<RecordMemory::MemoryBlock> PlanDownload(qint64 vStart, qint64 vStop, int bRoll) const;
    // The waits that LoadData keeps for that range when no block fails: its pacing
    // alone. A range fault fails as in LoadData.
    double DownloadPacingSeconds(qint64 vStart, qint64 vStop, int bRoll) const;
    // What the download is doing, for the load dialog: "" while it reads the blocks,
    // "Calculating" while it decodes them.
    QString LoadStage() const { return download_.loadStage; }
    // Asked with the error of a block that keeps failing: true reads it again, false
    // aborts the download. Without one, the retry question goes to the message box.
    using RetryQuestion = std::function<bool(const QString& description)>;
    const RetryQuestion& RetryAsker() const { return download_.retryQuestion; }
    void setRetryAsker(RetryQuestion ask) { download_.retryQuestion = std::move(ask); }

signals:
    void ProgressUpDate(qint32 lRecordPos);
    void PrepareProgress(qint32 lNum);
    void LoadStageChanged(const QString& stage);

private:
    // Lets the tests reach the EEPROM access and the command writers, and the decoding.
    friend class pq71LoggerProbe;
    friend class pq71LoggerDownloadProbe;

    // Waits in seconds before a command and after its reply.
    struct Pace {
        float before;
        float after;
    };
    static constexpr Pace CommandPace{0.08f, 0.0f};
    static constexpr Pace ClockSetPace{0.08f, 0.2f};
    static constexpr Pace StartRecordPace{0.08f, 2.0f};
    static constexpr Pace StopRecordPace{0.08f, 0.6f};
    static constexpr Pace LiveReadPace{0.12f, 0.04f};
    static constexpr Pace NoPace{0.0f, 0.0f};
    // Between the two parts of an EEPROM write split at a page boundary.
    static constexpr float PageSplitWait = 0.05f;
    // After each try of a chunk of the configuration block, and at the end of WriteConfig.
    static constexpr float ConfigChunkWait = 0.02f;
    static constexpr float ConfigEndWait = 0.01f;
    // Between the two halves of ReadConfig.
    static constexpr float ConfigHalvesWait = 0.01f;
    static constexpr float LastTimeWait = 0.001f;

    struct Channel {
        QString name;
        QString unit;
        float max = 0.0f;
        float min = 0.0f;
        double value = 0.0;
        bool enabled = false;
    };

    // Identity and status of the logger last asked.
    struct Identity {
        QString moduleType;
        float moduleVersion = 0.0f;
        int memoryBanks = 0;
        bool calibrated = false;
        float percentBatt = 0.0f;
    };
    // Configuration: names, channels, calibration and record settings.
    struct Configuration {
        QString loggerName;
        std::array<Channel, 4> channels;
        // Per channel: the count at 10 bar, the count at 0 bar.
        std::array<std::array<int, 2>, 2> calCounts{};
        std::array<int, 2> typeDigit{};
        long storeTime = 1;
        bool averageEnabled = false;
        long samplingRate = 0;
        int recordChannel = 0;
        int recordMode = 0;
        int recordSize = 2;
        // The configuration block (and so the calibration counts) was read since the
        // port last opened.
        bool blockRead = false;
    };
    // The record memory's pointers and what follows from them.
    struct MemoryState {
        LoggerCodecs::BankPointers bankStart{1024, 0, 0, 0};
        LoggerCodecs::BankPointers nowPointer{};
        LoggerCodecs::BankPointers maxPointer{};
        qint32 recordedBytes = 0;
        double lastPosition = 0.0;
        long fullRecord = 0;
        DateValue startTime = 0.0;
        bool dataValid = false;
        bool rolled = false;
        // Forgets what the last logger read left: empty banks, no records, no times.
        void Reset();
    };
    // Transient state of a download.
    struct DownloadState {
        bool abortLoad = false;
        int eeFail = 0;
        float tmLoad = 0.0f;
        QString loadStage;
        RetryQuestion retryQuestion;
        // A block attempt timed out: its reply may still come, so the line must be
        // quiet for a while before the next command.
        bool lineUnsettled = false;
        qint64 slowestReplyMs = 0;  // the slowest block reply seen, late ones included
    };

    void InitialiseDefaults();

    // One command with its pacing, one repeat after a silent attempt, the reply without
    // its CR; minLength 0 means no minimum.
    QByteArray Exchange(const QByteArray& command, Pace pace, long minLength = 0);
    QByteArray Exchange(const QByteArray& command, long minLength = 0);
    // Sends a write command whose reply must be `expected`.
    void ExchangeExpecting(const QByteArray& command, const QByteArray& expected, const QString& error,
                           Pace pace);

    Channel& channelAt(int iCh);
    const Channel& channelAt(int iCh) const;
    const std::array<int, 2>& calCountsAt(int iCh) const;
    // Fails when the channel's two calibration counts are equal: no value can be computed.
    void RequireCountSpan(int iCh) const;

    // EEPROM block.
    QByteArray ReadEeprom(long address, long count);
    QByteArray ReadField(LoggerProtocol::EepromField field) { return ReadEeprom(field.address, field.length); }
    bool WriteEeprom(long address, const QByteArray& data);
    void WriteEepromField(long address, const QByteArray& data, long errorNumber, const QString& error);
    void ReadConfigBlock();
    void WriteConfigBlock();

    // Command readers and writers.
    int ReadRecordMode();
    void WriteRecordMode();
    long ReadSamplingRate();
    void WriteSamplingRate(long rate);
    qint64 ReadStoreTime();
    void WriteStoreTime(long seconds);
    // The sampling rate that WriteConfig sends with averaging: a divisor of the store time.
    long SnapSamplingRate() const;
    void WriteStoreSettings();
    void ReadStoreSettings();

    // Memory pointers.
    void ReadLastRecord();
    void ReadNowPointer();
    void ReadMaxPointer();
    // Stores the pointers of a reply, each brought into its bank; true when the reply
    // was damaged.
    bool StorePointers(LoggerCodecs::BankPointers& pointers, const QByteArray& reply);
    qint32 BytesBetween(const LoggerCodecs::BankPointers& pointers) const;
    void UpdateRecordSize();
    void CalcFullRecord();
    static bool IsClockSet(DateValue clock);

    // Record download.
    // Reads the configuration block when none was read on this link; then the counts
    // must differ.
    void RequireCalibration();
    class BlockPacer;
    // One block, up to three attempts; fails with the last attempt's error.
    QByteArray ReadMemoryBlock(long address, long count, int bank, BlockPacer& pacer);
    // After a timed-out attempt: drops what arrives until the line has been quiet for
    // longer than the slowest reply seen, so a late reply is not taken for the next.
    void SettleLine();
    // One block until it is read, asking whether to retry after each failure; false
    // when the download was aborted meanwhile.
    bool ReadBlockOrAbort(const RecordMemory::MemoryBlock& block, QByteArray& bytes, BlockPacer& pacer);
    DateValue FirstRecordTime(qint64 vStart) const;
    void ConvertRecords(const QByteArray& data, RecordTimes& dtTime, RecordValues& sData);
    void SetLoadStage(const QString& stage);

    LoggerTransport transport_;
    Identity identity_;
    Configuration config_;
    MemoryState memory_;
    DownloadState download_;
};
