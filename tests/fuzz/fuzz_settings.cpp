// A settings file holding the fuzzer's bytes, read as the window's load reads it.
#include "FuzzMain.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

const QString& folder()
{
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("pq71-fuzz-settings-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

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
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(bytes);
    }
    const SettingsFile::Values values = SettingsFile::Read(path);
    if (values.DialNumber && !digitsOnly(*values.DialNumber)) std::abort();
    if (values.LoggerPort && !bytes.contains("LoggerPort")) std::abort();
    // What the window writes back (its port box holds a number) reads the same.
    const SettingsFile::Written written{QStringLiteral("7"), values.UseModem.value_or(false), QString(),
                                        values.DialNumber.value_or(QString())};
    const SettingsFile::Values again = SettingsFile::Parse(SettingsFile::Compose(written));
    if (again.DialNumber != written.DialNumber || again.UseModem != written.UseModem) std::abort();

    QFile::remove(path);
    SettingsFile::Read(path);
    if (QFile::exists(path)) std::abort();
    return 0;
}
