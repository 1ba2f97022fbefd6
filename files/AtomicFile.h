#pragma once

#include <QByteArrayView>
#include <QString>

#include <initializer_list>

// A whole-file replace that never leaves a partial file: the bytes go to a hidden
// temporary file in the target's folder ("." + name + "." + six characters), which is
// flushed to the disk and then renamed over the target. At every moment the path holds
// either the old file or the complete new one; a target that is read-only is replaced
// all the same (only the folder's rights count). A new file that is never committed is
// removed with the object. A path that is a symbolic link has the file it points to
// replaced; the link stays.
class AtomicFile {
public:
    // The rights of the new file: those of the file it replaces (writable by its owner),
    // or those a new file gets; ReadOnly then takes every write right away.
    enum class Mark { Normal, ReadOnly };
    enum class Failure { None, DiskFull, Other };

    explicit AtomicFile(QString path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when the folder takes no new file.
    bool Open();
    bool IsOpen() const { return fd_ >= 0; }
    bool Write(QByteArrayView bytes);
    // Flushes the new content to the disk, gives it its rights and renames it over the
    // target. On failure the temporary file is removed and the target left as it was.
    bool Commit(Mark mark = Mark::Normal);
    // Removes the temporary file; the target stays as it was.
    void Cancel();

    const QString& Path() const { return path_; }
    Failure LastFailure() const { return failure_; }
    // What went wrong, for the user: "the disk is full ..." for a full disk.
    const QString& ErrorString() const { return error_; }

    // Writes the parts, in order, as the whole new content of path. On failure returns
    // false, leaves the old file as it was and puts the reason in *error (when given).
    static bool WriteWhole(const QString& path, std::initializer_list<QByteArrayView> parts,
                           QString* error = nullptr, Mark mark = Mark::Normal);

    // Lets writes fail as on a full disk once this many bytes went to new files in all
    // (below 0: no limit). For the tests of a full disk.
    static void SetSpaceLeftForTesting(qint64 bytes);

private:
    bool Fail(int error, const QString& what);

    QString path_;
    QString target_;  // the file replaced: path_, or where its link points
    QByteArray tempName_;
    int fd_ = -1;
    Failure failure_ = Failure::None;
    QString error_;
};
