#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

// For its lifetime a process that runs as root (as CI does) acts as "nobody" without any
// group, so file rights bind it as they bind a user; run as a user it changes nothing.
// Folders the user is to reach need their "other" rights, or are given to "nobody" with
// everything in them (the folder constructor). Files made meanwhile stay nobody's; root
// removes them as usual.
class UnprivilegedUser {
public:
    static constexpr uid_t Nobody = 65534;

    UnprivilegedUser() { Switch(); }
    explicit UnprivilegedUser(const QString& folder)
    {
        if (::geteuid() == 0) GiveToNobody(folder);
        Switch();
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

    // A folder that the user may enter and, when writable is set, create and replace
    // files in.
    static void OpenFolderTo(const QString& folder, bool writable)
    {
        ::chmod(QFile::encodeName(folder).constData(), writable ? 0777 : 0555);
    }

    // True when the process runs without root's rights now.
    static bool IsPlainUser() { return ::geteuid() != 0; }

private:
    void Switch()
    {
        if (::geteuid() != 0) return;
        groups_.resize(static_cast<size_t>(::getgroups(0, nullptr)));
        ::getgroups(static_cast<int>(groups_.size()), groups_.data());
        switched_ = ::setgroups(0, nullptr) == 0 && ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    }

    static void GiveToNobody(const QString& folder)
    {
        (void)::chown(QFile::encodeName(folder).constData(), Nobody, Nobody);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) (void)::lchown(QFile::encodeName(it.next()).constData(), Nobody, Nobody);
    }

    std::vector<gid_t> groups_;
    bool switched_ = false;
};
