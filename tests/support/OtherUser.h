#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// For its lifetime: a device's mode is `deviceMode` and, when the tests run as root,
// the process acts as "nobody" without any group, so file rights show as they would
// for another user (CI runs as root, whom no mode stops).
class AsOtherUser {
public:
    AsOtherUser(const QString& device, mode_t deviceMode) : device_(QFile::encodeName(device))
    {
        struct stat st {};
        ::stat(device_.constData(), &st);
        mode_ = st.st_mode & 07777;
        ::chmod(device_.constData(), deviceMode);
        if (::geteuid() != 0) return;
        groups_.resize(::getgroups(0, nullptr));
        ::getgroups(static_cast<int>(groups_.size()), groups_.data());
        switched_ = ::setgroups(0, nullptr) == 0 && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    ~AsOtherUser()
    {
        if (switched_) {
            (void)::seteuid(0);
            (void)::setegid(0);
            (void)::setgroups(groups_.size(), groups_.data());
        }
        ::chmod(device_.constData(), mode_);
    }
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

    // True when the process acts as another user (it ran as root).
    bool Switched() const { return switched_; }

    static QString GroupOf(const QString& device)
    {
        struct stat st {};
        ::stat(QFile::encodeName(device).constData(), &st);
        const group* g = ::getgrgid(st.st_gid);
        return g ? QString::fromLocal8Bit(g->gr_name) : QString();
    }

private:
    static constexpr uid_t Nobody = 65534;
    QByteArray device_;
    mode_t mode_ = 0600;
    std::vector<gid_t> groups_;
    bool switched_ = false;
};
