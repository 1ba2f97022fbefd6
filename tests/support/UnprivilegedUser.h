#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

// For its lifetime the process has no right a plain user lacks: when the tests run as
// root (which may write any file whatever its mode), the folder and everything in it go
// to "nobody", and the process acts as "nobody" without any group. A plain user's run
// changes nothing. Files made meanwhile stay nobody's; root removes them as usual.
class UnprivilegedUser {
public:
    static constexpr uid_t Nobody = 65534;

    explicit UnprivilegedUser(const QString& folder)
    {
        if (::geteuid() != 0) return;
        giveToNobody(folder);
        groups_.resize(size_t(::getgroups(0, nullptr)));
        ::getgroups(static_cast<int>(groups_.size()), groups_.data());
        switched_ = ::setgroups(0, nullptr) == 0 && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }
    ~UnprivilegedUser()
    {
        if (!switched_) return;
        (void)::seteuid(0);
        (void)::setegid(0);
        (void)::setgroups(groups_.size(), groups_.data());
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // True when the process runs without root's rights now.
    static bool IsPlainUser() { return ::geteuid() != 0; }

private:
    static void giveToNobody(const QString& folder)
    {
        (void)::chown(QFile::encodeName(folder).constData(), Nobody, Nobody);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) (void)::lchown(QFile::encodeName(it.next()).constData(), Nobody, Nobody);
    }

    std::vector<gid_t> groups_;
    bool switched_ = false;
};
