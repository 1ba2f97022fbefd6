#pragma once

#include "DateValue.h"
#include "RecordArrays.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class AtomicFile;

// One data file: the facts of its header, its graph settings (axis table, line table,
// plot colour, records shown), its record lines while they are written or read, and the
// file held open while it is on show. Every failure is a ModuleError with the source
// "ktFileData".
class ktFileData {
public:
    using RecordTimes = ::RecordTimes;
    using RecordValues = ::RecordValues;

    // Axis rows and the size of the tables.
    static constexpr qint16 AxisTime = 0;
    static constexpr qint16 AxisLeft = 1;
    static constexpr qint16 AxisRight = 2;
    static constexpr int AxisRows = 3;
    static constexpr int LineRows = 3;
    // Above this many records a file holds two records on each line.
    static constexpr qint32 SingleGroupLimit = 65520;
    // The most a data file may hold: four times a full logger memory's file (about 4 MB).
    static constexpr qint64 MaxFileBytes = 16LL * 1024 * 1024;

    // Error numbers of the failures raised here.
    static constexpr long ErrInvalidArgument = 5;
    static constexpr long ErrOverflow = 6;
    static constexpr long ErrSubscriptOutOfRange = 9;
    static constexpr long ErrTypeMismatch = 13;
    static constexpr long ErrBadFileName = 52;
    static constexpr long ErrFileNotFound = 53;
    static constexpr long ErrDiskFull = 61;
    static constexpr long ErrPathFileAccess = 75;

    ktFileData();
    ~ktFileData();
    ktFileData(const ktFileData&) = delete;
    ktFileData& operator=(const ktFileData&) = delete;

    // ---- public variables ----
    QString FileName;      // full path of the file last opened by OpenNew or OpenFile
    QString LoggerName;
    qint16 Channels = 1;   // number of channels; nothing changes it
    qint16 PlotColor = 15; // palette colour of the plot area
    qint32 RecordShow = 50;

    // ---- axis table: iAxis 0 (time), 1 (left), 2 (right) ----
    qint16 AxisGrid(qint16 iAxis) const;
    void setAxisGrid(qint16 iAxis, qint16 iVal);
    float AxisMajor(qint16 iAxis) const;
    void setAxisMajor(qint16 iAxis, float sVal);
    float AxisMinor(qint16 iAxis) const;
    void setAxisMinor(qint16 iAxis, float sVal);
    float AxisTop(qint16 iAxis) const;
    void setAxisTop(qint16 iAxis, float sVal);  // does nothing for the time axis
    float AxisBottom(qint16 iAxis) const;
    void setAxisBottom(qint16 iAxis, float sVal);  // does nothing for the time axis

    // ---- line table: iCh 0 to 2; cells are held as the file's texts ----
    qint16 LineAxis(qint16 iCh) const;  // type mismatch when the cell is no number
    void setLineAxis(qint16 iCh, qint16 iUse);
    qint16 LineColor(qint16 iCh) const;
    void setLineColor(qint16 iCh, qint16 iColor);
    QString LineName(qint16 iCh) const;
    void setLineName(qint16 iCh, const QString& stName);
    QString LineUnit(qint16 iCh) const;
    void setLineUnit(qint16 iCh, const QString& stName);

    // ---- header facts ----
    qint32 RecordCount() const { return recordCount_; }
    void setRecordCount(qint32 lCount) { recordCount_ = lCount; }
    bool Recovery() const { return recovery_; }
    void setRecovery(bool bEn) { recovery_ = bEn; }
    DateValue StartTime() const { return startTime_; }
    void setStartTime(DateValue dDate) { startTime_ = dDate; }
    DateValue StopTime() const { return stopTime_; }
    void setStopTime(DateValue dDate) { stopTime_ = dDate; }
    qint32 StoreTime() const { return storeTime_; }  // seconds
    void setStoreTime(qint32 lStore) { storeTime_ = lStore; }

    // ---- the held file ----
    // Closes the held file; a new file that SaveFile has not written is dropped.
    void CloseFile();
    bool IsOpen() const { return file_.isOpen() || newFile_ != nullptr; }
    // Clears the read-only mark (a failure there is ignored) and deletes the file.
    void DeleteFile(const QString& stFileName);
    // Starts a new data file at the path: its content goes to a temporary file beside
    // it, and a file already there stays whole until SaveFile replaces it.
    void OpenNew(const QString& stFileName);

    // ---- reading and writing ----
    // The held record lines from line lBegin (line 0 is the title, line k record k) to
    // the end, separated by CR; the held lines are released. Callers read the first
    // lEnd - lBegin + 1 lines.
    void GetData(qint32 lBegin, qint32 lEnd, QString& stClip);
    // Builds the record lines from the download arrays (at least one record) and the
    // line table's Max, Max Count, Min and Min Count.
    bool LetData(const RecordTimes& dtTime, const RecordValues& sData);
    // Reads a whole file (kept open for reading) into the object and holds its record
    // lines. A failure closes the file; the fields read before it stay set.
    void OpenFile(const QString& stFileName);
    // Rewrites the header of the file on show; title and records stay byte for byte.
    // The file is replaced whole or not at all, read-only again and held open again.
    void SaveConfig();
    // Sets a new file's graph defaults and writes the file that OpenNew started, read-only,
    // in place of any file at its path (replaced whole or not at all), and closes it. A
    // full disk is ErrDiskFull, with the old file kept.
    void SaveFile();
    // True when the header lines (read whole, up to 64 KiB) are those of a data file of
    // this program; it then sets RecordCount, Recovery, StartTime and StopTime. False for
    // anything but a regular file; a file that cannot be opened or read is an error.
    bool TestFile(const QString& stFileName);

    // ---- the phone book "Phone_Book.kxi" in the program's folder, as clip text ----
    // stClip gets the whole phone book ("" when there is none); it keeps what it held
    // when the file cannot be read. Reading never creates the file.
    void GetPhoneBook(QString& stClip) const;
    // The phone book becomes stClip, replaced whole; a failure leaves the old one.
    void LetPhoneBook(const QString& stClip) const;

private:
    enum AxisColumn { ColGrid, ColMajor, ColMinor, ColTop, ColBottom, AxisColumns };
    enum LineColumn {
        ColName, ColUnit, ColAxis, ColColor, ColMax, ColMaxCount, ColMin, ColMinCount,
        LineColumns
    };

    // The signature and a version this program reads.
    static bool HasDataFileStart(const QByteArray& head);
    QByteArray BuildHeader() const;
    QByteArray TitleLine() const;
    void SetGraphDefaults();
    void ReadHeader(const QByteArray& header);
    void HoldRecordPart(QByteArrayView recordPart);
    void Statistics(const RecordValues& sData, qsizetype count);
    void HoldOpen(const QString& path);

    float& axisCell(qint16 iAxis, AxisColumn column);
    float axisCell(qint16 iAxis, AxisColumn column) const;
    QString& lineCell(qint16 iCh, LineColumn column);
    const QString& lineCell(qint16 iCh, LineColumn column) const;
    qint16 lineNumber(qint16 iCh, LineColumn column) const;

    float axisTable_[AxisRows][AxisColumns] = {};
    QString lineTable_[LineRows][LineColumns];
    qint32 recordCount_ = 0;
    bool recovery_ = false;
    DateValue startTime_ = 0.0;
    DateValue stopTime_ = 0.0;
    qint32 storeTime_ = 0;
    // Built by LetData (lines joined by CR LF) or held by OpenFile (joined by CR).
    QByteArray recordText_;
    bool twoGroups_ = false;  // the layout LetData built
    QFile file_;
    std::unique_ptr<AtomicFile> newFile_;  // from OpenNew until SaveFile
};
