#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

// Configuration files: one set of logger settings in a nine-line text file of single
// bytes, every line ended by CR LF, named NAME.pq71 in the folder the configuration-file
// manager shows. Reader, writer and the listing of a folder, without widgets.
namespace ConfigFile {

inline const QString Extension = QStringLiteral(".pq71");

// The eight logger settings of a file, as the boxes show them.
struct Settings {
    QString loggerName;
    int recordMode = 0;       // 0 Full Stop, 1 Roll Over
    qint32 storeSpan = 3600;  // seconds, 2 to 18 hours
    bool average = false;
    QString samplingRate;     // the sampling-rate box's text
    QString channelName;
    QString maxScale;         // the scale boxes' texts ("0.0#", "." as the point)
    QString minScale;
};

// One row of the manager's list: the file name with its extension, then logger name,
// "Full Stop"/"Roll Over", store time "HH:mm:ss", "Yes"/"No", sampling rate, channel
// name, maximum and minimum scale.
enum Column { ColFileName, ColLoggerName, ColRecordMode, ColStoreTime, ColAverage, ColSamplingRate,
              ColChannelName, ColMaxScale, ColMinScale, Columns };
using Row = std::array<QString, Columns>;

inline const QString FullStop = QStringLiteral("Full Stop");
inline const QString RollOver = QStringLiteral("Roll Over");
inline const QString DefaultName = QStringLiteral("<Default Config>");

// The built-in default row.
Row DefaultRow();

// The store interval of a "HH:mm:ss" text (one or two hour digits) in seconds; -1 unless
// it is such a time from 00:00:02 to 18:00:00.
qint32 StoreSpanOf(const QString& text);
QString StoreTimeText(qint32 seconds);

// The file's nine lines.
QByteArray BuildConfigText(const Settings& settings);
// The row of a file's bytes (column 0 left empty); false when they are no valid
// configuration: signature and "Version," exactly, version at most 1.0, a "Pi Name,"
// line followed by a channel line of three fields, lines 3 to 6 with their values,
// record mode 0 or 1, a store time from 00:00:02 to 18:00:00, a numeric sampling rate.
bool ReadConfigText(const QByteArray& bytes, Row& row);
// The same for a file; false too when it cannot be read.
bool ReadConfigFile(const QString& path, Row& row);

// A name a file may carry in its folder: not empty after trimming, not "." or "..", and
// no "/", "\" or NUL.
bool IsSafeFileName(const QString& name);
// Writes FOLDER/NAME.pq71 whole, through a temporary file renamed over it, so a failure
// leaves the old file; an unsafe name writes nothing. False with the reason in *error.
bool WriteConfigFile(const QString& folder, const QString& name, const Settings& settings,
                     QString* error = nullptr);

// A folder's configuration files: the valid *.pq71 files in name order.
struct Listing {
    bool folderRead = false;  // false: the folder could not be read
    bool hasFiles = false;    // the folder holds any file at all
    QList<Row> rows;          // file name first
    QString error;            // why the folder could not be read
};
Listing ListConfigFiles(const QString& folder);

}  // namespace ConfigFile
