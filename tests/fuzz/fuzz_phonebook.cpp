// A phone book holding the fuzzer's bytes, read as the phone-book panel reads it.
#include "FuzzCheck.h"
#include "FuzzMain.h"
#include "PhoneBookFile.h"
#include "ktFileData.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

const QString& folder()
{
    // The lambda runs once per process. GetPhoneBook and LetPhoneBook take no path, so it points
    // mdlMain::AppPath, with its closing slash, at the folder; folder() therefore has to run
    // before the book is used.
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("pq71-fuzz-phonebook-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(p);
        mdlMain::AppPath = p + u'/';
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = PhoneBookFile::PathIn(folder());
    {
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    ktFileData book;
    QString clip;
    book.GetPhoneBook(clip);
    FUZZ_REQUIRE(!clip.contains(u','));
    const std::vector<PhoneBookFile::Entry> rows = PhoneBookFile::Rows(clip);
    // Even an empty clip has to give at least one row.
    FUZZ_REQUIRE(!rows.empty() && rows.size() <= size_t(PhoneBookFile::MaxEntries));
    // A tab parts name from number and a carriage return parts rows in the clip, so either one
    // left inside a name would split it when saved.
    for (const auto& row : rows)
        FUZZ_REQUIRE(!row.Name.contains(u'\t') && !row.Name.contains(u'\r') && !row.Number.contains(u'\t'));
    // The rows saved and read again are the same rows.
    book.LetPhoneBook(PhoneBookFile::Clip(rows));
    QString again;
    book.GetPhoneBook(again);
    FUZZ_REQUIRE(PhoneBookFile::Rows(again) == rows);

    QFile::remove(path);
    // The marker text shows that a missing file clears the clip rather than leaving it untouched.
    QString none = QStringLiteral("kept");
    book.GetPhoneBook(none);
    FUZZ_REQUIRE(none.isEmpty() && !QFile::exists(path));
    return 0;
}
