#pragma once

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

// Whole-file writes that never leave a partial file: the bytes go to a temporary file in
// the same folder, which is flushed and then renamed over the target, so the path holds
// either the old file or the complete new one.
namespace AtomicFile {

// Writes the parts, in order, as the whole new content of path. On failure returns false,
// leaves the old file as it was and puts the reason in *error (when given).
bool WriteWhole(const QString& path, std::initializer_list<QByteArrayView> parts, QString* error = nullptr);

} // namespace AtomicFile
