#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The phone book "Phone_Book.kxi" in the program's folder: one entry a line, the name, ","
// and the number, lines joined by CR LF with none after the last, single-byte text. The
// phone-book grid hands it around as clip text: cells joined by TAB, rows by CR.
namespace PhoneBookFile {

inline const QString FileName = QStringLiteral("Phone_Book.kxi");
inline constexpr int MaxEntries = 20;

struct Entry {
    QString Name;
    QString Number;
    bool operator==(const Entry&) const = default;
};

QString PathIn(const QString& folder);

// The file's bytes as clip text and back.
QString ToClip(const QByteArray& bytes);
QByteArray FromClip(const QString& clip);

// The clip text of the file; nothing when it cannot be read. A missing file is an empty
// phone book and is not created.
std::optional<QString> Read(const QString& path);
// Replaces the file whole; false (the old file kept) when it cannot be written.
bool Write(const QString& path, const QString& clip);

// The grid's rows of a clip text: its first MaxEntries lines, each cut at TAB into name
// and number (a line without TAB is a name alone, cells after the second are dropped).
// There is always at least one row: an empty phone book is one empty row.
std::vector<Entry> Rows(const QString& clip);
QString Clip(const std::vector<Entry>& rows);

// The characters a name may not hold because they would split its line or its fields.
bool IsNameSeparator(QChar c);

}  // namespace PhoneBookFile
