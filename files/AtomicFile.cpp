#include "AtomicFile.h"

#include <QSaveFile>

namespace AtomicFile {

bool WriteWhole(const QString& path, std::initializer_list<QByteArrayView> parts, QString* error)
{
    QSaveFile out(path);
    auto failed = [&] {
        if (error) *error = out.errorString();
        out.cancelWriting();
        return false;
    };
    if (!out.open(QIODevice::WriteOnly)) return failed();
    for (QByteArrayView part : parts) {
        if (out.write(part.data(), part.size()) != part.size()) return failed();
    }
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace AtomicFile
