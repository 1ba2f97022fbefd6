#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The connection settings kept from one run to the next in "PQ71.kxi" in the program's
// folder: five lines "key,value" joined by CR LF, single-byte text, no line end after
// the last. Reading never creates the file; writing replaces it whole.
namespace SettingsFile {

inline const QString FileName = QStringLiteral("PQ71.kxi");

// What the file says; a value that is missing (no line, no comma, no usable value) is
// left empty so that its control keeps what it holds.
struct Values {
    std::optional<QString> LoggerPort;
    std::optional<bool> UseModem;
    std::optional<QString> BaudRate;
    std::optional<QString> DialNumber;  // digits only
};

// The settings a window writes.
struct Written {
    QString LoggerPort;
    bool UseModem = false;
    QString BaudRate;
    QString DialNumber;
};

// The file's path in a folder given with or without its trailing "/".
QString PathIn(const QString& folder);

Values Parse(const QByteArray& bytes);
QByteArray Compose(const Written& settings);

// A missing or unreadable file gives no values.
Values Read(const QString& path);
// False (the old file kept) when it cannot be written.
bool Write(const QString& path, const Written& settings);

}  // namespace SettingsFile
