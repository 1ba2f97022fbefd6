// A settings file holding the fuzzer's bytes, read as the window's load reads it.
#include "FuzzCheck.h"
#include "FuzzMain.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

const QString& folder()
{
    // The folder is made once per process and stays, while the file in it is written and removed
    // for each input. The process id keeps parallel runs apart.
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("pq71-fuzz-settings-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

// Only 0 to 9 pass, not the digits of other scripts that QChar::isDigit accepts. Empty text passes
// too, so an empty dial number is allowed.
bool digitsOnly(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = SettingsFile::PathIn(folder());
    {
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    const SettingsFile::Values values = SettingsFile::Read(path);
    FUZZ_REQUIRE(!values.DialNumber || digitsOnly(*values.DialNumber));
    FUZZ_REQUIRE(!values.LoggerPort || bytes.contains("LoggerPort"));
    // What the window writes back (its port box holds a number) reads the same.
    const SettingsFile::Written written{QStringLiteral("7"), values.UseModem.value_or(false), QString(),
                                        values.DialNumber.value_or(QString())};
    // An absent modem flag was written as false and an absent number as empty text, so Parse has
    // to return an empty number as present and empty, not as absent.
    const SettingsFile::Values again = SettingsFile::Parse(SettingsFile::Compose(written));
    FUZZ_REQUIRE(again.DialNumber == written.DialNumber && again.UseModem == written.UseModem);

    // Reading a missing file must neither fail nor create it.
    QFile::remove(path);
    SettingsFile::Read(path);
    FUZZ_REQUIRE(!QFile::exists(path));
    return 0;
}
