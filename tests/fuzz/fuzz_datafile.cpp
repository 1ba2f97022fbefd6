// A data file holding the fuzzer's bytes: tested as the file list does, then opened and
// read as the table does; an opened file's graph settings are within their ranges.
#include "FuzzCheck.h"
#include "FuzzMain.h"
#include "GraphSettingRanges.h"
#include "ModuleError.h"
#include "ktFileData.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

const QString& filePath()
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("pq71-fuzz-%1.csv").arg(QCoreApplication::applicationPid()));
    return path;
}

bool hasSignature(const QByteArray& bytes)
{
    return bytes.startsWith("Tovak,PQ71 Data\r\nVersion");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner);
        QFile file(filePath());
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    ktFileData listing;
    try {
        FUZZ_REQUIRE(!listing.TestFile(filePath()) || hasSignature(bytes));
    } catch (const ModuleError&) {
    }

    ktFileData shown;
    try {
        shown.OpenFile(filePath());
        FUZZ_REQUIRE(hasSignature(bytes) && bytes.contains("\r\nDate,Time,"));
        // Whatever the file holds, the graph gets settings it can draw.
        FUZZ_REQUIRE(GraphSettingRanges::InRange(shown));
        QString clip;
        if (shown.RecordCount() >= 1) {
            shown.GetData(1, shown.RecordCount(), clip);
            FUZZ_REQUIRE(clip.count(u'\r') + 1 >= shown.RecordCount());
        }
    } catch (const ModuleError&) {
    }
    shown.CloseFile();
    return 0;
}
