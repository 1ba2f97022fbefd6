/*
 * Writes, reads and rewrites data files made of a text header, a title line and record lines. A
 * new file goes through OpenNew, LetData and SaveFile in that order: LetData builds the record
 * text and statistics, and SaveFile commits header, title and records through the AtomicFile that
 * OpenNew started. For an existing file, OpenFile parses the header into the member tables and
 * holds the records in recordText_, which GetData hands out once. SaveConfig puts a fresh header
 * before the title and records already on disk. BuildHeader and HeaderLines must agree on every
 * line and field position.
 */
#include "ktFileData.h"

#include "AtomicFile.h"
#include "DataFileText.h"
#include "GraphSettingRanges.h"
#include "LeadingNumber.h"
#include "ModuleError.h"
#include "mdlMain.h"

#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr QByteArrayView CrLf("\r\n");
constexpr QByteArrayView Signature("Tovak,PQ71 Data\r\nVersion");
// The leading CR LF belongs to the line before the title. For a match at offset t, the header is
// the first t bytes and the title starts at t + 2.
constexpr QByteArrayView TitleStart("\r\nDate,Time,");
constexpr QByteArrayView GroupGap(",,,");
constexpr qsizetype TestedBytes = 600;
// TestFile reads header lines 0 to 7 whole, however long a name makes them, up to a bound.
constexpr qsizetype TestedLines = 8;
constexpr qsizetype MaxTestedBytes = 64 * 1024;
constexpr qint64 ReadChunk = 64 * 1024;
// The explicit length keeps the zero byte as the 13th character. Without it the label would equal
// the plain "Record Count", and readRecovery would report every normal file as recovered.
const QByteArray RecoverLabel("Record Count\0", 13);

// ---- failures ----

[[noreturn]] void fail(long number, const QString& description)
{
    throw ModuleError(number, QStringLiteral("ktFileData"), description);
}

[[noreturn]] void failDamaged(long number, const QString& what)
{
    fail(number, QStringLiteral("Damaged data file : %1 .").arg(what));
}

[[noreturn]] void failOpen(const QString& path, const QFile& file)
{
    // The operation has already failed by now; this only chooses between the two error numbers.
    if (!QFileInfo::exists(path)) {
        fail(ktFileData::ErrFileNotFound, QStringLiteral("File not found : %1").arg(path));
    }
    fail(ktFileData::ErrPathFileAccess,
         QStringLiteral("Path/File access error : %1 (%2)").arg(path, file.errorString()));
}

void checkIndex(qint16 index, int rows)
{
    if (index < 0 || index >= rows) {
        fail(ktFileData::ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    }
}

// ---- the file on disk ----

constexpr QFileDevice::Permissions WriteBits = QFileDevice::WriteOwner | QFileDevice::WriteUser
                                               | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// The read-only mark on, or back to normal (writable by its owner).
bool setReadOnlyMark(const QString& path, bool readOnly)
{
    // Starting from the present permissions keeps the read and execute bits. Going back to normal
    // restores write access for the owner and user only, not for group or others.
    const QFileDevice::Permissions now = QFile::permissions(path);
    const QFileDevice::Permissions wanted =
        readOnly ? (now & ~WriteBits) : (now | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return QFile::setPermissions(path, wanted);
}

// Opens a file for reading. Anything but a regular file (a folder, a device, a pipe that
// would block the open) is no data file: false, with the file left closed.
bool openRegularFile(QFile& file, const QString& path)
{
    file.setFileName(path);
    const QFileInfo info(path);
    // A path that does not exist passes this test on purpose: the open then fails and failOpen
    // reports "File not found" instead of a wrong file type.
    if (info.exists() && !info.isFile()) return false;
    if (!file.open(QIODevice::ReadOnly)) failOpen(path, file);
    return true;
}

[[noreturn]] void failNotRegular(const QString& path)
{
    fail(ktFileData::ErrPathFileAccess,
         QStringLiteral("Not a data file : %1 is no regular file .").arg(path));
}

// The whole of an open file, refused past MaxFileBytes (a file that grows included).
QByteArray readWhole(QFile& file)
{
    const qint64 size = file.size();
    if (size > ktFileData::MaxFileBytes) {
        fail(ktFileData::ErrInvalidArgument,
             QStringLiteral("Not a data file : %1 is too large .").arg(file.fileName()));
    }
    // The size is only a first estimate. truncate() drops what could not be read, and the loop
    // below reads on until read() returns 0, so a file that has grown meanwhile is still taken
    // whole.
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = size > 0 ? file.read(bytes.data(), size) : 0;
    if (got < 0) got = 0;
    bytes.truncate(got);
    for (;;) {
        char chunk[ReadChunk];
        const qint64 n = file.read(chunk, ReadChunk);
        if (n < 0) {
            fail(ktFileData::ErrPathFileAccess,
                 QStringLiteral("Path/File access error : %1 (%2)")
                     .arg(file.fileName(), file.errorString()));
        }
        if (n == 0) break;
        // Tested before the append, so the array never grows past the limit.
        if (bytes.size() + n > ktFileData::MaxFileBytes) {
            fail(ktFileData::ErrInvalidArgument,
                 QStringLiteral("Not a data file : %1 is too large .").arg(file.fileName()));
        }
        bytes.append(chunk, n);
    }
    return bytes;
}

[[noreturn]] void failWrite(const QString& path, const AtomicFile& out)
{
    if (out.LastFailure() == AtomicFile::Failure::DiskFull) {
        fail(ktFileData::ErrDiskFull, QStringLiteral("Disk full : %1 (%2) .").arg(path, out.ErrorString()));
    }
    fail(ktFileData::ErrPathFileAccess,
         QStringLiteral("Path/File access error : %1 (%2)").arg(path, out.ErrorString()));
}

// Replaces the file whole and read-only (see AtomicFile), so the path holds either the
// old file or the complete new one.
void writeWholeReadOnly(const QString& path, std::initializer_list<QByteArrayView> parts)
{
    AtomicFile out(path);
    bool ok = out.Open();
    // After the first failure the remaining parts are skipped, so the error that failWrite takes
    // from out is the one that stopped the writing.
    for (QByteArrayView part : parts) ok = ok && out.Write(part);
    if (!ok || !out.Commit(AtomicFile::Mark::ReadOnly)) failWrite(path, out);
}

// ---- reading the header ----

// The header lines and their fields, with failures that say which field is missing.
// Only the lines the header has are kept, however many the text holds.
class HeaderLines {
public:
    // The lines are views, not copies, so the bytes passed in must outlive this object. Text after
    // the last CR LF counts as a line too, which means there is at least one line even for an
    // empty header.
    explicit HeaderLines(QByteArrayView header)
    {
        qsizetype from = 0;
        while (lines_.size() < MaxLines) {
            const qsizetype at = header.indexOf(CrLf, from);
            lines_.append(header.sliced(from, (at < 0 ? header.size() : at) - from));
            if (at < 0) break;
            from = at + CrLf.size();
        }
    }

    // Lines and fields count from 0, and every comma separates. In "Logger Name,A,,,Plot Color,15"
    // field 1 is "A", fields 2 and 3 are empty and field 5 is "15". An empty field is returned as
    // it is; only too few commas or lines raise a failure.
    QByteArrayView Field(int line, int field) const
    {
        if (line >= lines_.size()) {
            failDamaged(ktFileData::ErrSubscriptOutOfRange,
                        QStringLiteral("header line %1 is missing").arg(line));
        }
        QByteArrayView rest = lines_[line];
        for (int k = 0; k < field; ++k) {
            const qsizetype comma = rest.indexOf(',');
            if (comma < 0) {
                failDamaged(ktFileData::ErrSubscriptOutOfRange,
                            QStringLiteral("header line %1 has no field %2").arg(line).arg(field));
            }
            rest = rest.sliced(comma + 1);
        }
        const qsizetype end = rest.indexOf(',');
        return end < 0 ? rest : rest.first(end);
    }

    QString Text(int line, int field) const { return QString::fromLatin1(Field(line, field)); }

    qint64 Whole(int line, int field, qint64 min, qint64 max) const
    {
        qint64 value = 0;
        if (!DataFileText::ParseWhole(Field(line, field), min, max, &value)) {
            failDamaged(ktFileData::ErrTypeMismatch,
                        QStringLiteral("field %2 of header line %1 is not a valid whole number")
                            .arg(line)
                            .arg(field));
        }
        return value;
    }

    qint32 Interval(int line, int field) const
    {
        qint32 seconds = 0;
        if (!DataFileText::ParseInterval(Field(line, field), &seconds)) {
            failDamaged(ktFileData::ErrTypeMismatch,
                        QStringLiteral("field %2 of header line %1 is not a valid interval")
                            .arg(line)
                            .arg(field));
        }
        return seconds;
    }

    // Date and time are separate fields in the file, so they are joined with a blank into the one
    // text that the parser takes.
    DateValue Time(int line) const
    {
        return mdlMain::ParseDateTimeText(Text(line, 1) + u' ' + Text(line, 2));
    }

private:
    static constexpr qsizetype MaxLines = 10 + ktFileData::LineRows;
    QList<QByteArrayView> lines_;
};

// Walks the lines of a text that are separated by CR LF.
class LineCursor {
public:
    explicit LineCursor(QByteArrayView text) : rest_(text) {}

    // The text after the last CR LF is returned as a line even when empty: "a\r\n" gives "a", then
    // "", then false. Done() becomes true as soon as that last line has been handed out.
    bool Next(QByteArrayView* line)
    {
        if (done_) return false;
        const qsizetype at = rest_.indexOf(CrLf);
        if (at < 0) {
            *line = rest_;
            done_ = true;
        } else {
            *line = rest_.first(at);
            rest_ = rest_.sliced(at + CrLf.size());
        }
        return true;
    }

    QByteArrayView Rest() const { return done_ ? QByteArrayView() : rest_; }
    bool Done() const { return done_; }

private:
    QByteArrayView rest_;
    bool done_ = false;
};

void failFewerRecords()
{
    failDamaged(ktFileData::ErrSubscriptOutOfRange,
                QStringLiteral("it holds fewer records than its record count"));
}

void checkGroup(QByteArrayView group, qint64 record, qint16 channels)
{
    // A group is date, time and one value per channel, so it needs one comma more than there are
    // channels: with one channel "date,time,value" has 2. Extra commas are accepted.
    if (group.count(',') < qMax<qsizetype>(channels, 0) + 1) {
        failDamaged(ktFileData::ErrSubscriptOutOfRange,
                    QStringLiteral("record %1 has missing fields").arg(record));
    }
}

// Any 32-bit number is accepted here. checkRecordCount refuses values below 1 separately, so that
// such a file is reported as holding no record and not as having an invalid number.
qint32 readRecordCount(const HeaderLines& lines)
{
    return static_cast<qint32>(lines.Whole(5, 1, INT32_MIN, INT32_MAX));
}

void checkRecordCount(qint32 count)
{
    if (count < 1) failDamaged(ktFileData::ErrInvalidArgument, QStringLiteral("it holds no record"));
}

bool readRecovery(const HeaderLines& lines)
{
    return lines.Field(5, 0) == RecoverLabel;
}

}  // namespace

// Gives values only to the right axis and the first line. The other cells stay zero or empty until
// a setter, ReadHeader or SetGraphDefaults fills them.
ktFileData::ktFileData()
{
    axisTable_[AxisRight][ColTop] = 100.0f;
    axisTable_[AxisRight][ColBottom] = 0.0f;
    axisTable_[AxisRight][ColMajor] = 10.0f;
    axisTable_[AxisRight][ColMinor] = 2.0f;
    lineTable_[0][ColAxis] = QStringLiteral("1");
    lineTable_[0][ColColor] = QStringLiteral("9");
}

// ---- axis table ----

float& ktFileData::axisCell(qint16 iAxis, AxisColumn column)
{
    // Every axis getter and setter comes through one of these two overloads, so the row is checked
    // in one place; the column is an enum value and needs no check.
    checkIndex(iAxis, AxisRows);
    return axisTable_[iAxis][column];
}

float ktFileData::axisCell(qint16 iAxis, AxisColumn column) const
{
    checkIndex(iAxis, AxisRows);
    return axisTable_[iAxis][column];
}

qint16 ktFileData::AxisGrid(qint16 iAxis) const
{
    const float v = axisCell(iAxis, ColGrid);
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // as an overflow. Converting a value outside the qint16 range in the cast below would be
    // undefined.
    if (!(std::fabs(v) <= 32767.0f)) fail(ErrOverflow, QStringLiteral("Overflow"));
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint16>(std::nearbyint(v));
}

void ktFileData::setAxisGrid(qint16 iAxis, qint16 iVal) { axisCell(iAxis, ColGrid) = iVal; }
float ktFileData::AxisMajor(qint16 iAxis) const { return axisCell(iAxis, ColMajor); }
void ktFileData::setAxisMajor(qint16 iAxis, float sVal) { axisCell(iAxis, ColMajor) = sVal; }
float ktFileData::AxisMinor(qint16 iAxis) const { return axisCell(iAxis, ColMinor); }
void ktFileData::setAxisMinor(qint16 iAxis, float sVal) { axisCell(iAxis, ColMinor) = sVal; }
float ktFileData::AxisTop(qint16 iAxis) const { return axisCell(iAxis, ColTop); }
float ktFileData::AxisBottom(qint16 iAxis) const { return axisCell(iAxis, ColBottom); }

void ktFileData::setAxisTop(qint16 iAxis, float sVal)
{
    // The cell is fetched before the axis is tested, so a bad index still raises its error. The
    // time axis keeps its cell unchanged, as the header has no top or bottom value for it.
    float& cell = axisCell(iAxis, ColTop);
    if (iAxis != AxisTime) cell = sVal;
}

void ktFileData::setAxisBottom(qint16 iAxis, float sVal)
{
    float& cell = axisCell(iAxis, ColBottom);
    if (iAxis != AxisTime) cell = sVal;
}

// ---- line table ----

QString& ktFileData::lineCell(qint16 iCh, LineColumn column)
{
    checkIndex(iCh, LineRows);
    return lineTable_[iCh][column];
}

const QString& ktFileData::lineCell(qint16 iCh, LineColumn column) const
{
    checkIndex(iCh, LineRows);
    return lineTable_[iCh][column];
}

qint16 ktFileData::lineNumber(qint16 iCh, LineColumn column) const
{
    qint64 value = 0;
    // Cells are held as text, so the number is parsed anew on each call. The qint16 limits passed
    // here make the cast below lossless.
    if (!DataFileText::ParseWhole(lineCell(iCh, column).toLatin1(), INT16_MIN, INT16_MAX, &value)) {
        fail(ErrTypeMismatch, QStringLiteral("Type mismatch"));
    }
    return static_cast<qint16>(value);
}

qint16 ktFileData::LineAxis(qint16 iCh) const { return lineNumber(iCh, ColAxis); }
void ktFileData::setLineAxis(qint16 iCh, qint16 iUse) { lineCell(iCh, ColAxis) = QString::number(iUse); }
qint16 ktFileData::LineColor(qint16 iCh) const { return lineNumber(iCh, ColColor); }
void ktFileData::setLineColor(qint16 iCh, qint16 iColor) { lineCell(iCh, ColColor) = QString::number(iColor); }
QString ktFileData::LineName(qint16 iCh) const { return lineCell(iCh, ColName); }
void ktFileData::setLineName(qint16 iCh, const QString& stName) { lineCell(iCh, ColName) = stName; }
QString ktFileData::LineUnit(qint16 iCh) const { return lineCell(iCh, ColUnit); }
void ktFileData::setLineUnit(qint16 iCh, const QString& stName) { lineCell(iCh, ColUnit) = stName; }

// ---- the held file ----

ktFileData::~ktFileData() = default;

// Drops only the file handles; the header values, the tables and the record text stay. It may be
// called with nothing open.
void ktFileData::CloseFile()
{
    if (file_.isOpen()) file_.close();
    newFile_.reset();
}

void ktFileData::DeleteFile(const QString& stFileName)
{
    // Data files are saved read-only, and Windows refuses to remove a file with that mark.
    setReadOnlyMark(stFileName, false);
    if (QFile::remove(stFileName)) return;
    QFile file(stFileName);
    failOpen(stFileName, file);
}

void ktFileData::OpenNew(const QString& stFileName)
{
    CloseFile();
    FileName = stFileName;
    auto out = std::make_unique<AtomicFile>(stFileName);
    // newFile_ is set only after a successful open, so IsOpen() stays false on failure. FileName
    // already holds the new path by then.
    if (!out->Open()) failWrite(stFileName, *out);
    newFile_ = std::move(out);
}

void ktFileData::HoldOpen(const QString& path)
{
    CloseFile();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) failOpen(path, file_);
}

// ---- writing ----

bool ktFileData::LetData(const RecordTimes& dtTime, const RecordValues& sData)
{
    const qsizetype count = static_cast<qsizetype>(dtTime.size());
    const qint16 channels = qMax<qint16>(Channels, 0);
    // Everything is checked before a member changes: at least one record, a table row for each
    // channel and at least as many values per channel as times. The record count is not set here;
    // the caller must give the same number to setRecordCount, since the header takes it from
    // there.
    bool sizesFit = count >= 1 && channels <= LineRows && sData.size() >= size_t(channels);
    for (qint16 ch = 0; sizesFit && ch < channels; ++ch) sizesFit = sData[ch].size() >= dtTime.size();
    if (!sizesFit) fail(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));

    // 65520 records still go one to a line; 65521 go two to a line.
    twoGroups_ = count > SingleGroupLimit;
    // The lambdas below write through a bare pointer with no bounds check, so the buffer size must
    // cover the longest possible output. A line with two groups needs 5 characters for gap and
    // line end, where 8 are reserved. Anything added to a group has to be added here as well.
    const qsizetype groupChars =
        DataFileText::MaxDateTimeChars + channels * (1 + DataFileText::MaxNumberChars);
    // Room for the longest group, its line end and half of a ",,," gap per record.
    QByteArray text(count * (groupChars + 4) + groupChars, Qt::Uninitialized);
    char* const begin = text.data();
    char* p = begin;
    auto writeGroup = [&](qsizetype i) {
        p = DataFileText::WriteDateTime(p, dtTime[size_t(i)]);
        for (qint16 ch = 0; ch < channels; ++ch) {
            *p++ = ',';
            p = DataFileText::WriteNumber(p, sData[ch][size_t(i)]);
        }
    };
    auto writeLineEnd = [&] {
        *p++ = '\r';
        *p++ = '\n';
    };
    if (!twoGroups_) {
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0) writeLineEnd();
            writeGroup(i);
        }
    } else {
        // Rounded up, so an odd count leaves the last line with one group. For 65521 records half
        // is 32761: the first line pairs records 0 and 32761, counted from 0, and the last line
        // holds record 32760 and a gap with nothing after it.
        const qsizetype half = (count + 1) / 2;
        for (qsizetype j = 0; j < half; ++j) {
            if (j > 0) writeLineEnd();
            writeGroup(j);
            p = std::copy(GroupGap.begin(), GroupGap.end(), p);
            if (j + half < count) writeGroup(j + half);
        }
    }
    // Cuts off the unused reserve. No line end follows the last record.
    text.truncate(p - begin);
    recordText_ = std::move(text);

    Statistics(sData, count);
    return true;
}

void ktFileData::Statistics(const RecordValues& sData, qsizetype count)
{
    for (qint16 ch = 0; ch < Channels; ++ch) {
        const std::vector<float>& values = sData[ch];
        // Needs at least one value, which LetData has checked. The counts start at 0 because the
        // loop visits the first value again. For 3, 5, 5, 1 the maximum ends as 5 with count 2 and
        // the minimum as 1 with count 1.
        float maximum = values[0];
        float minimum = values[0];
        qint64 maxCount = 0;
        qint64 minCount = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const float v = values[size_t(i)];
            if (maximum >= v) {
                if (maximum == v) ++maxCount;
            } else {
                maximum = v;
                maxCount = 1;
            }
            if (minimum > v) {
                minimum = v;
                minCount = 1;
            } else if (minimum == v) {
                ++minCount;
            }
        }
        QString* row = lineTable_[ch];
        row[ColMax] = QString::fromLatin1(DataFileText::Number(maximum));
        row[ColMaxCount] = QString::number(maxCount);
        row[ColMin] = QString::fromLatin1(DataFileText::Number(minimum));
        row[ColMinCount] = QString::number(minCount);
    }
}

// ReadHeader finds values by line and field number, not by label, so a line or comma added or
// removed here must be matched there and in TestFile.
QByteArray ktFileData::BuildHeader() const
{
    using DataFileText::Number;
    auto axisValues = [this](int axis, int columns) {
        QByteArray values;
        for (int k = 0; k < columns; ++k) {
            if (k > 0) values += ',';
            values += Number(axisTable_[axis][k]);
        }
        return values;
    };

    QByteArray h;
    h.reserve(512);
    h += "Tovak,PQ71 Data\r\nVersion,1\r\n";
    h += "Logger Name," + DataFileText::TextField(LoggerName) + ",,,Plot Color,"
         + QByteArray::number(PlotColor) + "\r\n";
    h += "Channel," + QByteArray::number(Channels) + ",,,Record in Graph,"
         + QByteArray::number(RecordShow) + "\r\n";
    h += "Store Time," + DataFileText::Interval(storeTime_)
         + ",,,Axis,Grid,Major,Minor,Top,Bottom\r\n";
    h += recovery_ ? RecoverLabel : QByteArray("Record Count");
    // Both variants put three commas between the count and "Time", so the axis values start at
    // field 5 whether or not the file was recovered.
    h += ',' + QByteArray::number(recordCount_) + (recovery_ ? ",(Recover),," : ",,,");
    // The time axis writes grid, major and minor only. The two commas after them stand for empty
    // top and bottom fields, because ReadHeader asks for five fields on each axis line.
    h += "Time," + axisValues(AxisTime, ColTop) + ",,\r\n";
    h += "Begin Time," + DataFileText::DateTime(startTime_) + ",,Left,"
         + axisValues(AxisLeft, AxisColumns) + "\r\n";
    h += "End Time," + DataFileText::DateTime(stopTime_) + ",,Right,"
         + axisValues(AxisRight, AxisColumns) + "\r\n";
    h += "\r\n";
    h += "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n";
    // Row 0 is the only line table row written, which fits a channel count of 1. More channels
    // would need more rows here and more names in TitleLine.
    for (int k = 0; k < LineColumns; ++k) {
        if (k > 0) h += ',';
        h += DataFileText::TextField(lineTable_[0][k]);
    }
    h += "\r\n";
    return h;
}

// The group is doubled to match the layout that LetData chose, so LetData must have run first.
// SaveConfig does not use this and keeps the title found on disk.
QByteArray ktFileData::TitleLine() const
{
    const QByteArray group = "Date,Time," + DataFileText::TextField(lineTable_[0][ColName]);
    return twoGroups_ ? group + GroupGap.toByteArray() + group : group;
}

void ktFileData::SetGraphDefaults()
{
    RecordShow = recordCount_;
    // Aims at about five steps, but avoids a step that divides the count evenly. 100 records give
    // 20, then 19; 103 stay at 20; 3 records give 0, then 5; 5 records give 1, then 0, and end at
    // 1.
    qint32 major = recordCount_ / 5;
    if (major == 0) major = 5;
    if (recordCount_ % major == 0) major -= 1;
    if (major == 0) major = 1;  // 5 to 9 records: a step of 0 cannot be drawn
    axisTable_[AxisTime][ColMajor] = static_cast<float>(major);
    axisTable_[AxisTime][ColMinor] = 4.0f;
    // A fifth of the left axis range, so its top and bottom must be set before saving: 100 and 0
    // give 20.
    axisTable_[AxisLeft][ColMajor] =
        (axisTable_[AxisLeft][ColTop] - axisTable_[AxisLeft][ColBottom]) / 5.0f;
    axisTable_[AxisLeft][ColMinor] = 2.0f;
}

void ktFileData::SaveFile()
{
    // Both checks come before newFile_ is given up, so a call refused here leaves the new file
    // open and SaveFile can be called again.
    if (!newFile_) fail(ErrBadFileName, QStringLiteral("Bad file name or number"));
    if (recordText_.isEmpty()) fail(ErrSubscriptOutOfRange, QStringLiteral("No record to write ."));
    SetGraphDefaults();
    // BuildHeader ends with a line end, so this extra CR LF makes an empty line. Its CR LF is also
    // the start of TitleStart, by which OpenFile and SaveConfig later find the title.
    const QByteArray head = BuildHeader() + CrLf.toByteArray() + TitleLine() + CrLf.toByteArray();
    // Ownership moves to a local variable, so the new file is closed on every way out and IsOpen()
    // is false afterwards. After a failed write recordText_ is still there, but OpenNew has to be
    // called again.
    const std::unique_ptr<AtomicFile> out = std::move(newFile_);
    if (!out->Write(head) || !out->Write(recordText_) || !out->Commit(AtomicFile::Mark::ReadOnly)) {
        failWrite(FileName, *out);
    }
    recordText_ = QByteArray();
}

void ktFileData::SaveConfig()
{
    if (FileName.isEmpty()) fail(ErrBadFileName, QStringLiteral("Bad file name or number"));
    const QString path = FileName;
    // The held handle has to go first, since Windows can refuse to replace a file that is open.
    // This also drops a new file that was started but not saved.
    CloseFile();
    // Whatever happens below, the file ends read-only and held open again.
    struct Restore {
        ktFileData* self;
        QString path;
        ~Restore()
        {
            setReadOnlyMark(path, true);
            if (!self->IsOpen()) {
                // This runs during stack unwinding too, and an exception leaving a destructor
                // would end the program. A failed reopening is therefore swallowed, and the error
                // that led here goes on to the caller.
                try {
                    self->HoldOpen(path);
                } catch (const ModuleError&) {
                }
            }
        }
    } restore{this, path};

    QFile in;
    if (!openRegularFile(in, path)) failNotRegular(path);
    const QByteArray old = readWhole(in);
    in.close();
    // Searched before anything is written, so a file without a title line is refused with its
    // content untouched.
    const qsizetype title = old.indexOf(TitleStart);
    if (title < 0) {
        fail(ErrInvalidArgument,
             QStringLiteral("Not a data file : %1 has no \"Date,Time,\" title line .").arg(path));
    }
    const QByteArray head = BuildHeader() + CrLf.toByteArray();
    // The slice starts at the "D" of "Date", after the CR LF that the match begins with; the new
    // head supplies that line end itself.
    writeWholeReadOnly(path, {head, QByteArrayView(old).sliced(title + CrLf.size())});
    // Reopened explicitly so that a failure reaches the caller; Restore then finds the file open
    // and only sets the mark again.
    HoldOpen(path);
}

// ---- reading ----

bool ktFileData::HasDataFileStart(const QByteArray& head)
{
    // The signature is 24 bytes long and a comma follows, so the version text starts at offset 25.
    // BuildHeader writes version 1, the highest accepted here.
    return head.startsWith(Signature) && LeadingNumber(head.mid(25, 3)) <= 1.0;
}

// Reads only as much as the check needs and leaves the held file alone, as it works on a QFile of
// its own.
bool ktFileData::TestFile(const QString& stFileName)
{
    QFile file;
    if (!openRegularFile(file, stFileName)) return false;
    QByteArray head = file.read(TestedBytes);
    while (head.count(CrLf) < TestedLines && head.size() < MaxTestedBytes && !file.atEnd()) {
        const QByteArray more = file.read(qMin(head.size(), MaxTestedBytes - head.size()));
        if (more.isEmpty()) break;
        head += more;
    }
    // Keeps a failed read apart from a short file: the first is an error, the second just fails
    // the tests below and gives false.
    if (file.error() != QFileDevice::NoError) failOpen(stFileName, file);
    if (!HasDataFileStart(head)) return false;
    try {
        const HeaderLines lines(head);
        // The members are assigned one after another, so a false result can come with the count or
        // other values already overwritten. Use them only after true.
        recordCount_ = readRecordCount(lines);
        checkRecordCount(recordCount_);
        recovery_ = readRecovery(lines);
        startTime_ = lines.Time(6);
        stopTime_ = lines.Time(7);
    } catch (const ModuleError&) {
        return false;
    }
    return true;
}

void ktFileData::OpenFile(const QString& stFileName)
{
    CloseFile();
    FileName = stFileName;
    // Opens file_ itself, so after a successful read the same handle stays as the held file.
    if (!openRegularFile(file_, stFileName)) failNotRegular(stFileName);
    try {
        const QByteArray bytes = readWhole(file_);
        if (!HasDataFileStart(bytes)) {
            fail(ErrInvalidArgument,
                 QStringLiteral("Not a data file : %1 does not start with the data file signature .")
                     .arg(stFileName));
        }
        const qsizetype title = bytes.indexOf(TitleStart);
        if (title < 0) {
            fail(ErrInvalidArgument,
                 QStringLiteral("Not a data file : %1 has no \"Date,Time,\" title line .")
                     .arg(stFileName));
        }
        // The header must come first: HoldRecordPart relies on the record count read here to know
        // the layout and how many lines to expect.
        ReadHeader(bytes.first(title));
        GraphSettingRanges::Clean(*this);
        HoldRecordPart(QByteArrayView(bytes).sliced(title + CrLf.size()));
    } catch (...) {
        // Without this a file that failed halfway would still count as open in IsOpen().
        CloseFile();
        throw;
    }
}

void ktFileData::ReadHeader(const QByteArray& header)
{
    const HeaderLines lines(header);
    LoggerName = lines.Text(2, 1);
    storeTime_ = lines.Interval(4, 1);
    recordCount_ = readRecordCount(lines);
    checkRecordCount(recordCount_);
    recovery_ = readRecovery(lines);
    startTime_ = lines.Time(6);
    stopTime_ = lines.Time(7);
    PlotColor = static_cast<qint16>(lines.Whole(2, 5, INT16_MIN, INT16_MAX));
    RecordShow = static_cast<qint32>(lines.Whole(3, 5, INT32_MIN, INT32_MAX));
    for (int axis = 0; axis < AxisRows; ++axis) {
        for (int k = 0; k < AxisColumns; ++k) {
            const QByteArrayView field = lines.Field(5 + axis, k + 5);
            axisTable_[axis][k] = LeadingSingle(field.toByteArray());
        }
    }
    // Keeps the loop inside lineTable_ whatever Channels holds.
    const int channels = std::clamp<int>(Channels, 0, LineRows);
    for (int ch = 0; ch < channels; ++ch) {
        for (int k = 0; k < LineColumns; ++k) lineTable_[ch][k] = lines.Text(10 + ch, k);
    }
}

void ktFileData::HoldRecordPart(QByteArrayView recordPart)
{
    const qint64 count = recordCount_;
    LineCursor lines(recordPart);
    QByteArrayView line;
    QByteArray held;
    held.reserve(recordPart.size());

    if (count <= SingleGroupLimit) {
        // Title and record lines as they are; lines after the last record come along.
        lines.Next(&line);
        held += line;
        for (qint64 record = 1; record <= count; ++record) {
            if (!lines.Next(&line)) failFewerRecords();
            checkGroup(line, record, Channels);
            held += '\r';
            held += line;
        }
        if (!lines.Done()) {
            // A CR LF after the last record leaves an empty rest here, which adds one final CR to
            // the held text.
            QByteArray rest = lines.Rest().toByteArray();
            rest.replace("\r\n", "\r");
            held += '\r';
            held += rest;
        }
        recordText_ = std::move(held);
        return;
    }

    // Two groups a line: first groups in order, then second groups in order.
    const qint64 half = (count + 1) / 2;
    auto firstGroup = [](QByteArrayView l) {
        const qsizetype gap = l.indexOf(GroupGap);
        return gap < 0 ? l : l.first(gap);
    };
    // The title line carries the group title twice; one copy is enough once the records stand one
    // to a line.
    lines.Next(&line);
    held += firstGroup(line);
    QByteArray seconds;
    seconds.reserve(recordPart.size() / 2);
    for (qint64 j = 1; j <= half; ++j) {
        if (!lines.Next(&line)) failFewerRecords();
        const qsizetype gap = line.indexOf(GroupGap);
        const QByteArrayView first = gap < 0 ? line : line.first(gap);
        const QByteArrayView second = gap < 0 ? QByteArrayView() : line.sliced(gap + GroupGap.size());
        checkGroup(first, j, Channels);
        if (j + half <= count) {
            // Within the count a second group must be there. Only the last line of an odd count
            // may lack one, and the held text then ends with a bare CR.
            if (second.isEmpty()) failFewerRecords();
            checkGroup(second, j + half, Channels);
        }
        held += '\r';
        held += first;
        seconds += '\r';
        seconds += second;
    }
    held += seconds;
    recordText_ = std::move(held);
}

void ktFileData::GetData(qint32 lBegin, qint32 lEnd, QString& stClip)
{
    Q_UNUSED(lEnd);  // the caller reads its lines from the start of the text
    if (recordText_.isEmpty() || lBegin < 0) {
        fail(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    }
    qsizetype start = 0;
    // Each turn skips one line: 0 keeps the title, 2 starts at record 2. If the text has too few
    // lines the call fails before stClip is touched.
    for (qint32 line = 0; line < lBegin; ++line) {
        const qsizetype cr = recordText_.indexOf('\r', start);
        if (cr < 0) fail(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        start = cr + 1;
    }
    stClip = QString::fromLatin1(QByteArrayView(recordText_).sliced(start));
    // Releases the memory, so a second call fails as out of range until the record text is filled
    // again.
    recordText_ = QByteArray();
}
