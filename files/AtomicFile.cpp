/*
 * Replaces a file in one step: the bytes go to a hidden temporary file in the same folder, which
 * is renamed over the target once they are synced. The order is Open, any number of Write calls,
 * then Commit; WriteWhole does all three. Errors go through Fail, which calls Cancel to remove the
 * temporary file, so the old file stays in place until the rename.
 */
#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<qint64> spaceLeftForTesting{-1};

mode_t newFileMode()
{
    // umask can only be read by setting it, so the old value is put back at once. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The rights the new file takes over, before the mark.
mode_t modeFor(const QByteArray& target)
{
    struct stat st {};
    // The owner's write bit is added back, so a file once marked read-only (0444) becomes 0644
    // unless Commit marks it again.
    if (::stat(target.constData(), &st) == 0 && S_ISREG(st.st_mode)) return (st.st_mode & 07777) | S_IWUSR;
    return newFileMode();
}

bool isDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Writes all of the bytes, or fails with errno set.
bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        qint64 room = size;
        const qint64 left = spaceLeftForTesting.load();
        if (left >= 0) {
            room = std::min(room, left);
            if (room == 0) {
                errno = ENOSPC;
                return false;
            }
        }
        // write may take fewer bytes than asked, hence the loop. With a test limit of 4, a request
        // for 10 bytes writes 4, then fails with ENOSPC.
        const ssize_t n = ::write(fd, data, size_t(room));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (left >= 0) spaceLeftForTesting -= n;
        data += n;
        size -= n;
    }
    return true;
}

// Makes the rename itself last through a crash. Failures are ignored, as the target is already
// replaced.
void syncFolderOf(const QByteArray& target)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(QString path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile()
{
    Cancel();
}

// The error number comes in by value because the calls in Cancel may change errno.
bool AtomicFile::Fail(int error, const QString& what)
{
    Cancel();
    if (isDiskFull(error)) {
        failure_ = Failure::DiskFull;
        error_ = QFileInfo::exists(path_) ? QStringLiteral("the disk is full; the old file is kept")
                                          : QStringLiteral("the disk is full");
    } else {
        failure_ = Failure::Other;
        error_ = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    }
    return false;
}

bool AtomicFile::Open()
{
    Cancel();
    failure_ = Failure::None;
    error_.clear();
    const QFileInfo link(path_);
    // Following the link keeps it a link; the rename would otherwise put a plain file in its
    // place.
    target_ = link.isSymLink() ? link.symLinkTarget() : path_;
    const QFileInfo target(target_);
    if (target.fileName().isEmpty()) return Fail(EINVAL, QStringLiteral("no file name in %1").arg(path_));
    tempName_ = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                  + QStringLiteral(".XXXXXX"));
    fd_ = ::mkostemp(tempName_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        tempName_.clear();
        return Fail(error, QStringLiteral("cannot create a file in %1").arg(target.absolutePath()));
    }
    return true;
}

bool AtomicFile::Write(QByteArrayView bytes)
{
    if (fd_ < 0) return Fail(EBADF, QStringLiteral("cannot write %1").arg(path_));
    if (!writeAll(fd_, bytes.data(), bytes.size())) return Fail(errno, QStringLiteral("cannot write %1").arg(path_));
    return true;
}

bool AtomicFile::Commit(Mark mark)
{
    if (fd_ < 0) return Fail(EBADF, QStringLiteral("cannot write %1").arg(path_));
    const QByteArray target = QFile::encodeName(target_);
    mode_t mode = modeFor(target);
    if (mark == Mark::ReadOnly) mode &= ~mode_t(0222);
    // Set before the rename, so the target never appears with the owner-only rights that mkostemp
    // gives.
    if (::fchmod(fd_, mode) != 0) return Fail(errno, QStringLiteral("cannot set the rights of %1").arg(path_));
    if (::fsync(fd_) != 0) return Fail(errno, QStringLiteral("cannot write %1").arg(path_));
    // The descriptor is given up before close, so that Cancel cannot close the same number twice.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        fd_ = -1;
        return Fail(errno, QStringLiteral("cannot write %1").arg(path_));
    }
    if (::rename(tempName_.constData(), target.constData()) != 0) {
        return Fail(errno, QStringLiteral("cannot replace %1").arg(path_));
    }
    // The temporary name is gone after the rename; clearing it leaves Cancel nothing to unlink.
    tempName_.clear();
    syncFolderOf(target);
    return true;
}

void AtomicFile::Cancel()
{
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!tempName_.isEmpty()) {
        ::unlink(tempName_.constData());
        tempName_.clear();
    }
}

bool AtomicFile::WriteWhole(const QString& path, std::initializer_list<QByteArrayView> parts, QString* error,
                            Mark mark)
{
    AtomicFile out(path);
    bool ok = out.Open();
    // Stops at the first failure, whose message a further Write would overwrite with one about a
    // bad descriptor.
    for (QByteArrayView part : parts) ok = ok && out.Write(part);
    ok = ok && out.Commit(mark);
    if (!ok && error) *error = out.ErrorString();
    return ok;
}

void AtomicFile::SetSpaceLeftForTesting(qint64 bytes)
{
    spaceLeftForTesting = bytes;
}
