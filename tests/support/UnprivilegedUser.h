#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

// For its lifetime a process that runs as root (as CI does) acts as "nobody" without any
// group, so file rights bind it as they bind a user; run as a user it changes nothing.
// Folders the user is to reach need their "other" rights.
class UnprivilegedUser {
public:
    UnprivilegedUser()
    {
        if (::geteuid() != 0) return;
        groups_.resize(static_cast<size_t>(::getgroups(0, nullptr)));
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

private:
    static constexpr uid_t Nobody = 65534;
    std::vector<gid_t> groups_;
    bool switched_ = false;
};
