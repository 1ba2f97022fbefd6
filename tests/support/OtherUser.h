#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// For its lifetime the process acts as a user without special rights: when the tests run
// as root it takes the effective ids of "nobody" and no groups, so the file rights that
// root would skip are checked; otherwise it is the user the tests run as.
class AsOtherUser {
public:
    static constexpr uid_t Nobody = 65534;

    AsOtherUser()
    {
        if (::geteuid() != 0) return;
        groups_.resize(::getgroups(0, nullptr));
        ::getgroups(static_cast<int>(groups_.size()), groups_.data());
        switched_ = ::setgroups(0, nullptr) == 0 && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    ~AsOtherUser()
    {
        if (!switched_) return;
        (void)::seteuid(0);
        (void)::setegid(0);
        (void)::setgroups(groups_.size(), groups_.data());
    }
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

    // A folder (and the folders above it) that the other user may enter and, when
    // writable is set, create and replace files in.
    static void OpenFolderTo(const QString& folder, bool writable)
    {
        const QByteArray path = QFile::encodeName(folder);
        ::chmod(path.constData(), writable ? 0777 : 0555);
    }

private:
    std::vector<gid_t> groups_;
    bool switched_ = false;
};
